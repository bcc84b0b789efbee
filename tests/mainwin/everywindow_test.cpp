// Every window the main window opens, looked at as a screen reader and a keyboard user see it.
#include "mainwindowfixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>

namespace {
// The controls the Tab key reaches: a composite's own parts (a spin box's or a combo box's
// line edit) are reached as the composite.
QList<QWidget*> focusableControls(QWidget& window) {
    QList<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&window))
            continue;
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            continue;
        out << w;
    }
    return out;
}

QString spokenName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// Named, and a combo box by what it holds rather than by the value it shows.
void expectEveryControlNamed(QWidget& window) {
    for (QWidget* w : focusableControls(window)) {
        const std::string what = window.windowTitle().toStdString() + ": " +
                                 w->metaObject()->className() + " " + w->objectName().toStdString();
        const QString name = spokenName(w);
        EXPECT_FALSE(name.isEmpty()) << what << " has no name";
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->currentText().isEmpty()) {
            EXPECT_NE(name, combo->currentText()) << what << " is named by its value";
        }
    }
}

QString writePhoto() {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save("lamp.png");
    return QDir::current().absoluteFilePath("lamp.png");
}

void triggerIn(QDialog& d, const char* action) {
    d.findChild<QAction*>(action)->trigger();
}

int closeWith(QDialog& d, int result) {
    d.done(result);
    return result;
}

class EveryWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        startWith({{"Lamp", "Lighting", "Hall"}, {"Chair", "Furniture", "Attic"}});
        clickRow(1);
        script().inspectEveryWindow([this](QDialog& d) {
            seen << d.windowTitle();
            expectEveryControlNamed(d);
        });
    }
    // Runs a report to its preview, where the preview's own windows are opened too.
    void scriptReport(const QStringList& before = {}) {
        script().expectWindow("Generating Report");
        for (const QString& caption : before)
            script().expectWindow(caption, [](QDialog& d) {
                d.findChild<QPushButton*>("OK")->click();
                return d.result();
            });
        script().expectWindow("Choose Pages to Print", [](QDialog& d) {
            d.findChild<QPushButton*>("OK")->click();
            return int(QDialog::Accepted);
        });
        script().expectWindow("Report Preview", [](QDialog& d) {
            triggerIn(d, "JUMP");
            triggerIn(d, "CHANGEDISPLAY");
            return closeWith(d, 0);
        });
        script().expectWindow("Jump to a Report Page", [](QDialog& d) { return closeWith(d, 0); });
        script().expectWindow("Change the Report Display",
                              [](QDialog& d) { return closeWith(d, 0); });
    }
    QStringList seen;
};

TEST_F(EveryWindowTest, EveryControlTheKeysReachIsNamedInEveryWindow) {
    expectEveryControlNamed(*window);
    const auto rejected = [](const QString& caption) {
        script().expectWindow(caption, [](QDialog& d) { return closeWith(d, 0); });
    };
    rejected("Set Field Names");
    choose(Feq::CUSTOMFIELDS);
    rejected("Find Matching Entries");
    choose(Feq::ZEPHFIND);
    rejected("Household Details");
    choose(Feq::HOUSEHOLDDETAILS);
    rejected("About Trovella Manager");
    choose(Feq::HELPABOUT);
    rejected("Label Calibration");
    choose(Feq::LABELCALIBRATION);
    rejected("Set Custom Report Options");
    choose(Feq::CUSTOMREPORT);
    rejected("Insurance Inventory Options");
    choose(Feq::INSURANCEREPORT);
    script().expectFile("Pick a Photo", writePhoto());
    press(Feq::ADDBUTTON);
    rejected("Display Graphic");
    press(Feq::IMAGEBUTTON);
    rejected("Documents");
    press(Feq::DOCUMENTSBUTTON);
    rejected("Item History Window");
    press(Feq::COMMENT);
    rejected("Item Description Page");
    press(Feq::SONGSWINDOW);
    scriptReport();
    choose(Feq::JUSTARTISTREPORT);
    scriptReport({"Start at Label"});
    choose(Feq::AVERY5160);
    EXPECT_EQ(seen, (QStringList{"Set Field Names",
                                 "Find Matching Entries",
                                 "Household Details",
                                 "About Trovella Manager",
                                 "Label Calibration",
                                 "Set Custom Report Options",
                                 "Insurance Inventory Options",
                                 "Display Graphic",
                                 "Documents",
                                 "Item History Window",
                                 "Item Description Page",
                                 "Generating Report",
                                 "Choose Pages to Print",
                                 "Report Preview",
                                 "Jump to a Report Page",
                                 "Change the Report Display",
                                 "Generating Report",
                                 "Start at Label",
                                 "Choose Pages to Print",
                                 "Report Preview",
                                 "Jump to a Report Page",
                                 "Change the Report Display"}));
}
} // namespace
