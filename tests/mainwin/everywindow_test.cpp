// Every window the main window opens, looked at as a screen reader and a keyboard user see it.
#include "mainwindowfixture.h"

#include "mainwin/promptlabel.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {
// The controls the Tab key reaches: a composite's own parts (a spin box's or a combo box's
// line edit) are reached as the composite.
QList<QWidget*> focusableControls(QWidget& window) {
    // findChildren walks the whole tree below the window, so controls nested in frames and group
    // boxes are found too; the window itself is not among them.
    QList<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Qt::TabFocus is a single bit that StrongFocus and WheelFocus contain as well, so only
        // controls with ClickFocus or NoFocus drop out here. isVisibleTo asks whether the control
        // would show once the window does, so the answer holds even while the window is hidden.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&window))
            continue;
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            continue;
        out << w;
    }
    return out;
}

// Asks Qt's accessibility layer, where a name can come from an explicit accessible name, from the
// label whose buddy the control is, or from the control's own text.
QString spokenName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// Named, and a combo box by what it holds rather than by the value it shows.
void expectEveryControlNamed(QWidget& window) {
    for (QWidget* w : focusableControls(window)) {
        // Both checks below report this text: caption, class and object name together point to one
        // control among the many windows a single test opens.
        const std::string what = window.windowTitle().toStdString() + ": " +
                                 w->metaObject()->className() + " " + w->objectName().toStdString();
        const QString name = spokenName(w);
        EXPECT_FALSE(name.isEmpty()) << what << " has no name";
        // A combo box showing no text has no value that could pass for its name, so for it the
        // check for an empty name is enough.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->currentText().isEmpty()) {
            EXPECT_NE(name, combo->currentText()) << what << " is named by its value";
        }
    }
}

std::string described(const QWidget& window, const QWidget& w) {
    return window.windowTitle().toStdString() + ": " + w.metaObject()->className() + " " +
           w.objectName().toStdString();
}

// A control that shows something of its own, rather than a frame others stand on.
bool isControl(const QWidget& w) {
    // The meta object is compared exactly, so a plain QWidget or QFrame counts as a holder while a
    // QLabel, which derives from QFrame, counts as a control. A subclass that lacks Q_OBJECT
    // shares its base's meta object and is judged as that base. Group boxes are matched by cast,
    // which takes in their subclasses. Windows are left out because a dialog can be the child of
    // another window.
    return !w.isWindow() && w.metaObject() != &QWidget::staticMetaObject &&
           w.metaObject() != &QFrame::staticMetaObject && !qobject_cast<const QGroupBox*>(&w);
}

// How wide a text is drawn, with the mark of a check box or radio button beside it.
int drawnWidth(const QWidget& w, const QString& text) {
    // The ampersand marks the shortcut letter and is not drawn, so "&Save" is measured as "Save".
    // remove() changes the string it is called on, hence the copy.
    int width = QFontMetrics(w.font()).horizontalAdvance(QString(text).remove('&'));
    if (qobject_cast<const QCheckBox*>(&w))
        width += w.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w);
    if (qobject_cast<const QRadioButton*>(&w))
        width += w.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w);
    return width;
}

// No text is cut: each fits its control, drawn in the font it is drawn in.
void expectTextWhole(const QWidget& window, const QWidget& w) {
    // Tested first, because this branch measures the text and font that shown() reports, while the
    // branches below rely on the widget's own text() and font().
    if (auto* prompt = dynamic_cast<const PromptLabel*>(&w)) {
        const PromptLabel::Shown shown = prompt->shown();
        EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text),
                  prompt->contentsRect().width())
            << described(window, w);
    } else if (auto* label = qobject_cast<const QLabel*>(&w); label && !label->text().isEmpty()) {
        // A wrapping label grows downwards, so the height its text needs at the present width is
        // compared with the height it has. A label on one line is measured across instead.
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->contentsRect().width()), label->height())
                << described(window, w) << " " << label->text().toStdString();
        else
            EXPECT_LE(drawnWidth(w, label->text()), label->contentsRect().width())
                << described(window, w) << " " << label->text().toStdString();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(&w);
               button && !button->text().isEmpty()) {
        // Push buttons, check boxes and radio buttons all come through here, so the limit is the
        // full width of the widget, and drawnWidth adds the mark for the two kinds that have one.
        // Buttons without text, and controls that are neither label nor button, go unmeasured.
        EXPECT_LE(drawnWidth(w, button->text()), button->width())
            << described(window, w) << " " << button->text().toStdString();
    }
}

// Every visible control stands whole inside the window or frame that holds it, apart from
// its neighbours.
void expectLaidOutWhole(QWidget& window) {
    // The window is added by hand because findChildren leaves it out, and controls may stand
    // directly on it.
    QList<QWidget*> parents = window.findChildren<QWidget*>();
    parents << &window;
    for (QWidget* parent : parents) {
        // A control's own parts are its own to place.
        if (isControl(*parent))
            continue;
        QList<QWidget*> controls;
        // children() gives direct children only, so every geometry collected here is in this
        // parent's coordinates and can be compared with its rect and with the others. Layouts and
        // actions are children too, and the cast turns them into null.
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // A holder is skipped as a child but gets its own turn as a parent in the outer loop,
            // so the controls on it are still checked.
            if (!w || !w->isVisibleTo(&window) || !isControl(*w))
                continue;
            // Under a layout the layout does the placing, so only children positioned by hand are
            // tested for reaching past the edge. The text and overlap checks apply either way.
            if (parent->layout() == nullptr) {
                EXPECT_TRUE(parent->rect().contains(w->geometry()))
                    << described(window, *w) << " goes beyond "
                    << parent->objectName().toStdString();
            }
            expectTextWhole(window, *w);
            controls << w;
        }
        // Each pair is compared once: three controls give 0-1, 0-2 and 1-2. Touching edges pass,
        // since a control at x 0 with width 40 ends at pixel 39 and its neighbour may start at 40.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << described(window, *controls[i]) << " and "
                    << controls[j]->objectName().toStdString() << " overlap";
    }
}

// The suffix selects the PNG format. A second call overwrites the file with the same picture and
// returns the same path.
QString writePhoto() {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save("lamp.png");
    return QDir::current().absoluteFilePath("lamp.png");
}

void triggerIn(QDialog& d, const char* action) {
    d.findChild<QAction*>(action)->trigger();
}

// done() closes the dialog with the result, and returning the same value lets a script handler be
// a single expression.
int closeWith(QDialog& d, int result) {
    d.done(result);
    return result;
}

// A desktop's font size, and the windows too large for the screen at that size.
struct DesktopFont {
    // Also the exact size that a window not listed in tooLarge must draw in.
    int points;
    QStringList tooLarge;
};

// The program on a desktop whose font is of the given points; the main window on a screen
// of 1024 by 768.
class EveryWindowTest : public MainWindowTest, public testing::WithParamInterface<DesktopFont> {
protected:
    // The font and the screen size are set before startWith, so that the main window starts with
    // both in place. The inspector is registered after it and deals with the dialogs opened from
    // then on.
    void SetUp() override {
        QFont font = desktopFont_;
        // Only the size changes; the family and weight stay those the application already had.
        font.setPointSize(GetParam().points);
        QApplication::setFont(font);
        screen = QSize(1024, 768);
        startWith({{"Lamp", "Lighting", "Hall"}, {"Chair", "Furniture", "Attic"}});
        clickRow(1);
        script().inspectEveryWindow([this](QDialog& d) {
            // seen keeps the order of opening and repeats a window opened twice, whereas fontSizes
            // keeps one entry per caption, the latest.
            seen << d.windowTitle();
            fontSizes.insert(d.windowTitle(), d.font().pointSizeF());
            // Qt applies a layout when a later event is handled. Activating it now gives the
            // controls their final places before they are measured.
            if (d.layout())
                d.layout()->activate();
            expectEveryControlNamed(d);
            expectLaidOutWhole(d);
            // Dialogs are held to the primary screen Qt reports, less any space the desktop
            // reserves. The main window is held to the screen member instead, in the test itself.
            EXPECT_LE(d.width(), QGuiApplication::primaryScreen()->availableSize().width())
                << d.windowTitle().toStdString();
            EXPECT_LE(d.height(), QGuiApplication::primaryScreen()->availableSize().height())
                << d.windowTitle().toStdString();
        });
    }
    void TearDown() override {
        // The application font belongs to the whole process, so without putting it back the next
        // test would start from this one's size.
        MainWindowTest::TearDown();
        QApplication::setFont(desktopFont_);
    }
    // Read while the fixture is constructed, before SetUp changes the font.
    const QFont desktopFont_ = QApplication::font();
    // Runs a report to its preview, where the preview's own windows are opened too.
    void scriptReport(const QStringList& before = {}) {
        // Expectations are listed in the order the windows open; before names those that come
        // between this one and the choice of pages.
        script().expectWindow("Generating Report");
        for (const QString& caption : before)
            script().expectWindow(caption, [](QDialog& d) {
                // Clicking the button runs the dialog's own handling of OK, and result() then
                // reports what the dialog made of it.
                d.findChild<QPushButton*>("OK")->click();
                return d.result();
            });
        script().expectWindow("Choose Pages to Print", [](QDialog& d) {
            d.findChild<QPushButton*>("OK")->click();
            return int(QDialog::Accepted);
        });
        script().expectWindow("Report Preview", [](QDialog& d) {
            // Both actions are triggered while the preview is still open, and the windows they
            // bring up are answered by the two expectations that follow.
            triggerIn(d, "JUMP");
            triggerIn(d, "CHANGEDISPLAY");
            return closeWith(d, 0);
        });
        script().expectWindow("Jump to a Report Page", [](QDialog& d) { return closeWith(d, 0); });
        script().expectWindow("Change the Report Display",
                              [](QDialog& d) { return closeWith(d, 0); });
    }
    QStringList seen;
    // The point size each window draws in, by its caption.
    QHash<QString, double> fontSizes;
};

// Each expectation is set just before the command that meets it, and the inspector from SetUp does
// the checking as a dialog opens. Comparing seen at the end catches a window that never opened and
// so was never checked.
TEST_P(EveryWindowTest, EveryWindowIsNamedAndWholeInTheDesktopsFont) {
    // The inspector receives only dialogs, so the main window is put through the same checks by
    // hand.
    expectEveryControlNamed(*window);
    expectLaidOutWhole(*window);
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());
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
    rejected("Amounts and Dates");
    choose(Feq::AMOUNTSANDDATES);
    // One command meets two windows here: the choice of files, then the window for the chosen
    // photos.
    script().expectFiles("Photos to Make Items of", {writePhoto()});
    rejected("Add Items from Photos");
    choose(Feq::ITEMSFROMPHOTOS);
    QFile sheet("Home.csv");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("Item,Room,Value\nLamp,Hall,12.50\n");
    // Closed before the import starts, because QFile may hold written bytes in its buffer until
    // then.
    sheet.close();
    script().expectFile("Select Spreadsheet to Import",
                        QDir::current().absoluteFilePath("Home.csv"));
    rejected("Spreadsheet Columns");
    choose(Feq::IMPORTSPREADSHEET);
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
    // The label report asks for one window more than the report before it.
    scriptReport({"Start at Label"});
    choose(Feq::AVERY5160);
    // The lists must match in full, so an extra, missing or misplaced window fails. Files chosen
    // through expectFile and expectFiles do not appear in it.
    EXPECT_EQ(seen, (QStringList{"Set Field Names",
                                 "Find Matching Entries",
                                 "Household Details",
                                 "About Trovella Manager",
                                 "Label Calibration",
                                 "Set Custom Report Options",
                                 "Insurance Inventory Options",
                                 "Amounts and Dates",
                                 "Add Items from Photos",
                                 "Spreadsheet Columns",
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
    // Each window in the desktop's size, or a smaller one where it would not fit the screen
    // (800 by 600 for the windows), never smaller than the layouts' 8 points.
    const double desktop = GetParam().points;
    // This key is the test's own word rather than a caption, and tooLarge uses the same one.
    fontSizes.insert("main window", window->font().pointSizeF());
    for (auto it = fontSizes.begin(); it != fontSizes.end(); ++it) {
        // The names must match the captions exactly. At 11 points "Documents" has to lie strictly
        // between 8 and 11, so 9 would pass, while "Display Graphic" must be 11 exactly. At 8
        // points the list is empty and every window must draw at 8.
        if (GetParam().tooLarge.contains(it.key())) {
            EXPECT_LT(it.value(), desktop) << it.key().toStdString();
            EXPECT_GT(it.value(), 8) << it.key().toStdString();
        } else {
            EXPECT_EQ(it.value(), desktop) << it.key().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, EveryWindowTest,
    testing::Values(DesktopFont{8, {}},
                    DesktopFont{11, {"Set Field Names", "Documents", "Spreadsheet Columns"}},
                    DesktopFont{16,
                                {"Set Custom Report Options", "Label Calibration",
                                 "Set Field Names", "Report Preview", "Documents",
                                 "Household Details", "Spreadsheet Columns", "main window"}}),
    [](const testing::TestParamInfo<DesktopFont>& font) {
        // The result, such as "11pt", ends the test's name, so it must be made of characters gtest
        // accepts there and differ between the cases.
        return std::to_string(font.param.points) + "pt";
    });
} // namespace
