/*
 * Lets the user set how far each label stock's print is moved, and prints a page of outlines to
 * measure it with. One pair of boxes serves all the stocks: show loads a stock's offset into them
 * and take stores what they hold, so take has to run before the offsets are used or another stock
 * is shown. Edits stay in working copies until OK, which checks the changed stocks before it
 * writes any of them to the settings file.
 */
#include "printedoutputs.h"
#include "reportdeclarations.h"
#include "reports.h"

#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {
// A stock as the Labels menu names it, without "Print ".
QString stockName(const PrintedOutput& output) {
    // A label sheet's menu text names no field.
    const QString text = QString::fromUtf8(output.menuText);
    return text.startsWith(QLatin1String("Print ")) ? text.mid(6) : text;
}

// An offset in inches, to hundredths, within half an inch.
QDoubleSpinBox* inchesBox(WindowBuilder& build, const QString& name, int y) {
    auto* box = build.place(new QDoubleSpinBox, name, 70, y, 40, 12);
    box->setDecimals(2);
    box->setSingleStep(0.01);
    // From -0.50 to 0.50. The divisor must be 100.0, since 50 / 100 in whole numbers is 0.
    box->setRange(-largestLabelOffset / 100.0, largestLabelOffset / 100.0);
    return box;
}

// One stock while the window is open: kept is what the settings gave or last took, chosen what the
// user has set, and a difference between them is what OK has to write. The output is only pointed
// to, so the list from printedOutputs() must outlive the window.
struct KeptOffset {
    const PrintedOutput* output;
    LabelOffset kept;
    LabelOffset chosen;
};

// Tells of an offset that moves labels of the stock off the page; false for it.
bool keepsLabelsOnPage(const KeptOffset& s) {
    // The offset comes back unchanged when it fits and drawn in when it does not, so a difference
    // means labels off the page and also gives the largest offset to name.
    const LabelOffset onPage = offsetKeepingLabelsOnPage(*s.output->stock, s.chosen);
    if (onPage == s.chosen)
        return true;
    Modal::message(
        QStringLiteral("An offset of %1 moves %2 off the page. The largest offset "
                       "that keeps every label on it is %3.")
            .arg(labelOffsetText(s.chosen), stockName(*s.output), labelOffsetText(onPage)),
        QStringLiteral("Label Calibration"), Modal::Icon::Exclamation);
    return false;
}
} // namespace

// The output must have a stock, as it is dereferenced without a test.
void printCalibrationPage(const PrintedOutput& labelSheet, LabelOffset offset,
                          const QString& settingsFile) {
    runPage(calibrationPage(*labelSheet.stock, offset, stockName(labelSheet)), settingsFile);
}

void labelCalibration(const QString& settingsFile) {
    std::vector<KeptOffset> stocks;
    for (const PrintedOutput& output : printedOutputs())
        if (output.stock && !isLabelRoll(*output.stock)) {
            // An offset that cannot be read is told here, before the window opens, and starts as
            // 0,0.
            const LabelOffset kept =
                labelOffset(settingsFile, QString::fromLatin1(output.toolName));
            stocks.push_back({&output, kept, kept});
        }

    QDialog window(QApplication::activeWindow());
    WindowBuilder build(window, QStringLiteral("Label Calibration"), 250, 134);
    QLabel* stockPrompt =
        build.text(QStringLiteral("stockPrompt"), QStringLiteral("Label &stock:"), 10, 12);
    auto* stock = build.place(new NamedComboBox, QStringLiteral("STOCK"), 70, 10, 170, 14);
    stockPrompt->setBuddy(stock);
    // Added in the order of stocks, so an index in the box is also an index there. The change
    // signal is not connected yet, so filling the box stores nothing.
    for (const KeptOffset& s : stocks)
        stock->addItem(stockName(*s.output));
    QDoubleSpinBox* horizontal = inchesBox(build, QStringLiteral("HORIZONTAL"), 30);
    build.text(QStringLiteral("horizontalPrompt"), QStringLiteral("&Horizontal:"), 10, 32)
        ->setBuddy(horizontal);
    build.text(QStringLiteral("horizontalUnit"),
               QStringLiteral("inch to the right (below 0: to the left)"), 114, 32);
    QDoubleSpinBox* vertical = inchesBox(build, QStringLiteral("VERTICAL"), 46);
    build.text(QStringLiteral("verticalPrompt"), QStringLiteral("&Vertical:"), 10, 48)
        ->setBuddy(vertical);
    build.text(QStringLiteral("verticalUnit"), QStringLiteral("inch down (below 0: up)"), 114, 48);
    QLabel* note =
        build.textBox(QStringLiteral("note"),
                      QStringLiteral("Printers move the page by a few hundredths of an inch. Print "
                                     "the calibration page on plain paper, hold it against a sheet "
                                     "of labels towards the light, and move the labels until the "
                                     "outlines lie on the labels' edges. Every label of the stock "
                                     "is moved by its offsets."),
                      10, 64, 230, 40);
    note->setWordWrap(true);
    QPushButton* printPage =
        build.button(QStringLiteral("PRINTPAGE"), QStringLiteral("&Print Calibration Page"), 10,
                     112, 90, 14, false);
    QPushButton* ok =
        build.button(QStringLiteral("OK"), QStringLiteral("OK"), 164, 112, 36, 14, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QStringLiteral("CANCEL"), QStringLiteral("Cancel"), 204, 112, 36, 14, false);

    // The stock whose offset the two boxes hold. It is kept apart from the stock box because, when
    // that one signals a change, it already names the new stock while the two boxes still hold the
    // old one's offset.
    int shown = 0;
    const auto show = [&](int index) {
        shown = index;
        horizontal->setValue(stocks[index].chosen.x / 100.0);
        vertical->setValue(stocks[index].chosen.y / 100.0);
    };
    const auto take = [&] {
        // Turns text still being typed into a value before it is read.
        horizontal->interpretText();
        vertical->interpretText();
        // Rounded, not cut off: 0.29 * 100 comes out just under 29 and would be stored as 28.
        stocks[shown].chosen = {int(std::lround(horizontal->value() * 100)),
                                int(std::lround(vertical->value() * 100))};
    };
    // Reads stocks[0], so at least one stock on sheets must be in the list.
    show(0);
    QObject::connect(stock, &QComboBox::currentIndexChanged, &window, [&](int index) {
        // The edits of the stock being left are stored first, or show would overwrite them in the
        // boxes.
        take();
        show(index);
    });
    QObject::connect(printPage, &QPushButton::clicked, &window, [&] {
        take();
        const KeptOffset& s = stocks[shown];
        if (keepsLabelsOnPage(s))
            printCalibrationPage(*s.output, s.chosen, settingsFile);
    });
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        take();
        // All the changed stocks are checked before the first is written, so an offset off the
        // page leaves the settings file untouched.
        for (std::size_t n = 0; n < stocks.size(); ++n)
            if (stocks[n].chosen != stocks[n].kept && !keepsLabelsOnPage(stocks[n])) {
                // The change signal brings the faulty stock's offset into the boxes; if it is the
                // one shown, they hold it already.
                stock->setCurrentIndex(int(n));
                return;
            }
        for (KeptOffset& s : stocks) {
            if (s.chosen == s.kept)
                continue;
            if (!keepLabelOffset(settingsFile, QString::fromLatin1(s.output->toolName), s.chosen)) {
                Modal::message(QStringLiteral("The offsets could not be written to %1. Check "
                                              "that the file and its folder may be written, "
                                              "then choose OK again.")
                                   .arg(Settings::path(settingsFile)),
                               QStringLiteral("Label Calibration"), Modal::Icon::Exclamation);
                return;
            }
            // After a failed write OK can be chosen again, and the stocks already written are then
            // skipped.
            s.kept = s.chosen;
        }
        window.accept();
    });
    // Drops the working copies; offsets that an OK wrote before a later write failed stay in the
    // settings file.
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    stock->setFocus();
    Modal::run(&window);
}
