/*
 * Reads the stored household details, shows them in a modal window and writes them back when OK
 * finds a change. The saving happens inside the OK handler while the window is still open, so a
 * failed write leaves the typing on screen for another try. That is why the window's result is not
 * looked at.
 */
#include "householdwindow.h"

#include "platform/modal.h"
#include "platform/ui/windowbuilder.h"
#include "storage/inventory.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr const char* caption = "Household Details";

// The words in doing run on into the file's name: "saved in" gives "could not be saved in", then
// the name.
void tell(const QString& doing, const QString& itemFile, const Result& failure) {
    Modal::message(QStringLiteral("The household details could not be %1 %2: %3. Check that the "
                                  "file can be written and try again.")
                       .arg(doing, itemFile, failure.message()),
                   QString::fromLatin1(caption), Modal::Icon::Exclamation);
}
} // namespace

void householdDetails(Inventory& inventory) {
    using namespace HouseholdFeq;
    const auto [read, saved] = inventory.household();
    // Without the saved details, OK would have nothing to compare with and empty fields could
    // replace them, so no window opens.
    if (!read) {
        tell(QStringLiteral("read from"), inventory.items.name(), read);
        return;
    }
    QDialog window;
    WindowBuilder build(window, QString::fromLatin1(caption), 250, 150);
    // The prompt stands 2 units below the field's top: y 8 puts it at 10.
    const auto line = [&](const char* name, const char* label, const QString& text, int y) {
        QLabel* prompt = build.text({}, QString::fromUtf8(label), 8, y + 2);
        auto* edit =
            build.place(new QLineEdit(text, &window), QString::fromLatin1(name), 70, y, 172, 12);
        prompt->setBuddy(edit);
        return edit;
    };
    QLineEdit* owner = line(OWNER, "&Owner's name:", saved.owner, 8);
    QLabel* addressPrompt = build.text({}, QStringLiteral("&Address:"), 8, 26);
    auto* address = build.place(new QPlainTextEdit(saved.address, &window),
                                QString::fromLatin1(ADDRESS), 70, 24, 172, 36);
    addressPrompt->setBuddy(address);
    // Otherwise Tab would be typed into the address instead of moving on to the insurer.
    address->setTabChangesFocus(true);
    QLineEdit* insurer = line(INSURER, "&Insurer:", saved.insurer, 66);
    QLineEdit* policy = line(POLICY, "&Policy number:", saved.policy, 84);
    QLineEdit* phone = line(AGENTPHONE, "Agent's p&hone:", saved.agentPhone, 102);
    QPushButton* ok =
        build.button(QString::fromLatin1(OK), QStringLiteral("OK"), 140, 128, 45, 15, false);
    ok->setDefault(true);
    QPushButton* cancel = build.button(QString::fromLatin1(CANCEL), QStringLiteral("Cancel"), 195,
                                       128, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        const Household typed{owner->text().trimmed(), address->toPlainText().trimmed(),
                              insurer->text().trimmed(), policy->text().trimmed(),
                              phone->text().trimmed()};
        // Unchanged details count as a success without a write. The comparison uses trimmed text,
        // so saved text with outer blanks counts as changed.
        const Result written = typed == saved ? Result() : inventory.writeHousehold(typed);
        if (written)
            window.accept();
        else
            tell(QStringLiteral("saved in"), inventory.items.name(), written);
    });
    owner->setFocus();
    Modal::run(&window);
}
