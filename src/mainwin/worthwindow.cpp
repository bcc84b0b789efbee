/*
 * Runs a modal dialog that edits one saved row and hands back the changed copy. The row fills the
 * controls as text; OK reads them back in one pass, and the dialog closes only once the amounts
 * and dates have been read. A failed reading shows a message and leaves the dialog open with the
 * text still in place. The button handlers capture local variables by reference, which holds
 * because the dialog runs and ends within the same call.
 */
#include "worthwindow.h"

#include "platform/modal.h"
#include "platform/stdtime.h"
#include "platform/ui/windowbuilder.h"
#include "storage/itemworth.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr const char* caption = "Worth and Status";
// As many digits as the item's value holds.
constexpr int amountDigits = 9;

// Zero shows as an empty field, and the OK handler reads an empty field back as zero.
QString amountText(Amount a) {
    return a.isZero() ? QString() : a.toPlainText();
}

// Day 0 stands for no date and leaves the field empty.
QString dayText(std::int32_t day) {
    return day == 0 ? QString() : StdTime::dateText(day);
}

void tell(const QString& text) {
    Modal::message(text, QString::fromLatin1(caption), Modal::Icon::Exclamation);
}
} // namespace

std::optional<WorthRow> runWorthWindow(const WorthRow& saved, const QString& itemTitle) {
    using namespace WorthFeq;
    QDialog window;
    WindowBuilder build(window, QString::fromLatin1(caption), 286, 176);
    build.textBox({}, itemTitle, 8, 6, 270, 10, {build.boldFont(), {}});
    // The field starts 72 units right of its label, so x = 8 puts it at 80, in line with the
    // status box placed by hand below. The buddy link lets the label's & shortcut move the focus
    // to the field.
    const auto line = [&](const char* name, const char* label, const QString& text, int x, int y,
                          int width) {
        QLabel* prompt = build.text({}, QString::fromUtf8(label), x, y + 2);
        auto* edit = build.place(new QLineEdit(text, &window), QString::fromLatin1(name), x + 72, y,
                                 width, 12);
        prompt->setBuddy(edit);
        return edit;
    };
    QLineEdit* replacement =
        line(REPLACEMENTCOST, "&Replacement cost:", amountText(saved.replacementCost), 8, 22, 60);
    QLineEdit* appraised =
        line(APPRAISEDVALUE, "&Appraised value:", amountText(saved.appraisedValue), 8, 40, 60);
    QLineEdit* appraisalDate =
        line(APPRAISALDATE, "Appraised o&n:", dayText(saved.appraisalDate), 146, 40, 60);
    QLineEdit* appraiser = line(APPRAISER, "Apprai&ser:", saved.appraiser, 8, 58, 198);
    QLineEdit* warranty =
        line(WARRANTYENDS, "&Warranty ends:", dayText(saved.warrantyEnds), 8, 76, 60);
    QLabel* statusPrompt = build.text({}, QStringLiteral("S&tatus:"), 8, 96);
    auto* status = build.place(new QComboBox(&window), QString::fromLatin1(STATUS), 80, 94, 60, 14);
    status->addItems(statusNames());
    // A saved status outside 0 to Count - 1 selects the first entry, and OK then stores the index
    // shown, not the old number.
    status->setCurrentIndex(saved.status >= 0 && saved.status < ItemStatus::Count ? saved.status
                                                                                  : 0);
    statusPrompt->setBuddy(status);
    QLineEdit* statusDate =
        line(STATUSDATE, "Since &date:", dayText(saved.statusDate), 146, 94, 60);
    QLineEdit* statusNote = line(STATUSNOTE, "Status n&ote:", saved.statusNote, 8, 112, 198);
    QLineEdit* lastSeen = line(LASTSEEN, "&Last seen:", dayText(saved.lastSeen), 8, 130, 60);
    QPushButton* today = build.button(QString::fromLatin1(SEENTODAY), QStringLiteral("Seen Toda&y"),
                                      146, 129, 60, 14, false);
    // This changes the field's text only; the row gets the date when OK reads the field.
    QObject::connect(today, &QPushButton::clicked, &window,
                     [lastSeen] { lastSeen->setText(StdTime::dateText(StdTime::today())); });
    QPushButton* ok =
        build.button(QString::fromLatin1(OK), QStringLiteral("OK"), 176, 154, 45, 15, false);
    ok->setDefault(true);
    QPushButton* cancel = build.button(QString::fromLatin1(CANCEL), QStringLiteral("Cancel"), 231,
                                       154, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);

    // Starting from the saved row keeps the values that have no control here. An OK that stops
    // halfway may leave some fields already changed, but the next OK writes them again and Cancel
    // discards the copy.
    WorthRow edited = saved;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        const auto amount = [&](QLineEdit* edit, const char* field, Amount& out) {
            const QString typed = edit->text().trimmed();
            // A blank field must give an optional holding zero, since an empty optional means the
            // text could not be read.
            const std::optional<Amount> a =
                typed.isEmpty() ? std::optional<Amount>(Amount()) : Amount::parse(typed);
            // Nine digits with two after the point leave seven before it: 9999999.99 passes,
            // 10000000.00 needs ten.
            if (a && a->fitsDigits(amountDigits)) {
                out = *a;
                return true;
            }
            // Both texts go into a single arg call, so a %2 typed by the user is not taken for a
            // placeholder.
            tell(QStringLiteral("The %1 \"%2\" is no amount this file can keep: type it as "
                                "1234.50, up to 9999999.99.")
                     .arg(QLatin1String(field), typed));
            edit->setFocus();
            edit->selectAll();
            return false;
        };
        const auto day = [&](QLineEdit* edit, const char* field, std::int32_t& out) {
            if (const std::optional<std::int32_t> d = dayOfText(edit->text())) {
                out = *d;
                return true;
            }
            tell(QStringLiteral("The %1 \"%2\" is no date: type it as month/day/year, such as "
                                "%3.")
                     .arg(QLatin1String(field), edit->text().trimmed(),
                          StdTime::dateText(StdTime::today())));
            edit->setFocus();
            edit->selectAll();
            return false;
        };
        // The checks run from the top of the window down and stop at the first failure, so one
        // press of OK shows one message and the focus stays on the field it names.
        if (!amount(replacement, "replacement cost", edited.replacementCost) ||
            !amount(appraised, "appraised value", edited.appraisedValue) ||
            !day(appraisalDate, "appraisal date", edited.appraisalDate) ||
            !day(warranty, "warranty end", edited.warrantyEnds) ||
            !day(statusDate, "status date", edited.statusDate) ||
            !day(lastSeen, "last-seen date", edited.lastSeen))
            return;
        edited.appraiser = appraiser->text().trimmed();
        edited.statusNote = statusNote->text().trimmed();
        edited.status = status->currentIndex();
        window.accept();
    });
    replacement->setFocus();
    // Leaving without OK and pressing OK on an unchanged row give the same empty result, so a
    // returned row always differs from the saved one.
    if (Modal::run(&window) != QDialog::Accepted || edited == saved)
        return std::nullopt;
    return edited;
}
