/*
 * Runs a small modal window around one date entry and writes the caller's day only after OK has
 * parsed the text. A day of 0 means none has been chosen yet, so it brings up the default on the
 * way in and is refused on the way out. The caller's day changes only together with a true return.
 */
#include "notseenoptions.h"

#include "platform/modal.h"
#include "platform/stdtime.h"
#include "platform/ui/windowbuilder.h"
#include "storage/itemworth.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool chooseNotSeenSince(long& day) {
    using namespace NotSeenFeq;
    const QString caption = QStringLiteral("Not Seen Since");
    QDialog window;
    WindowBuilder build(window, caption, 200, 62);
    QLabel* prompt = build.text({}, QStringLiteral("Items &not seen since:"), 8, 12);
    // The default steps back by calendar year, so it lands on the same month and day rather than
    // 365 days earlier.
    const long offered =
        day != 0 ? day : StdTime::dayNumber(StdTime::date(StdTime::today()).addYears(-1));
    auto* since = build.place(new QLineEdit(StdTime::dateText(offered), &window),
                              QString::fromLatin1(SINCE), 90, 10, 60, 12);
    prompt->setBuddy(since);
    QPushButton* ok =
        build.button(QString::fromLatin1(OK), QStringLiteral("OK"), 90, 38, 45, 15, false);
    ok->setDefault(true);
    QPushButton* cancel =
        build.button(QString::fromLatin1(CANCEL), QStringLiteral("Cancel"), 145, 38, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        const std::optional<std::int32_t> typed = dayOfText(since->text());
        // A parsed 0 is refused like no value at all, because the next call would take it for no
        // day chosen.
        if (!typed || *typed == 0) {
            Modal::message(QStringLiteral("\"%1\" is no date: type it as month/day/year, such "
                                          "as %2.")
                               .arg(since->text().trimmed(), StdTime::dateText(offered)),
                           caption, Modal::Icon::Exclamation);
            // Returning without accept keeps the window open, and the selected text is replaced by
            // the next typing.
            since->setFocus();
            since->selectAll();
            return;
        }
        day = *typed;
        window.accept();
    });
    since->setFocus();
    since->selectAll();
    return Modal::run(&window) == QDialog::Accepted;
}
