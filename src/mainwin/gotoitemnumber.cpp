// Go to Item Number: the item a printed number or a scanned code names, shown.
#include "orvanta.h"

#include "getitemnumber.h"
#include "platform/modal.h"
#include "storage/checks.h"
#include "storage/itemnumbers.h"

void Orvanta::goToItemNumber() {
    const std::optional<QString> typed = getItemNumber();
    if (!typed || typed->trimmed().isEmpty())
        return;
    const QString caption = QStringLiteral("Go to Item Number");
    const std::optional<std::int64_t> number = parseItemNumber(*typed, false);
    if (!number) {
        Modal::message(QStringLiteral("\"%1\" is no item number. An item number is written as "
                                      "on its label, such as %2, or as its digits alone.")
                           .arg(typed->trimmed(), itemNumberText(123)),
                       caption, Modal::Icon::Exclamation);
        return;
    }
    const auto [read, record] = liveItemNumbered(inventory_.items.file(), *number);
    if (!read) {
        tellError(read, caption);
        return;
    }
    if (!record) {
        Modal::message(QStringLiteral("No item has the number %1.").arg(itemNumberText(*number)),
                       caption, Modal::Icon::Exclamation);
        return;
    }
    // Another tab may not list it: every item is on ALL.
    if (!selectPointer(record->position)) {
        selectTab(Feq::ALL);
        tabChanged();
        selectPointer(record->position);
    }
    showSelectionAndPhoto();
}
