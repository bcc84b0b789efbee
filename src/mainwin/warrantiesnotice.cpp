/*
 * Asks the user, when warranties are about to end, whether to print their report, and hands back
 * the answer. The switch, the day last told and the presence of worth data are checked before
 * anything is counted. The switch and the day are kept in the same section of the settings file.
 */
#include "warrantiesnotice.h"

#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/store/worthtable.h"

namespace {
const QString section = QStringLiteral("Warranties");
const QString tellKey = QStringLiteral("TellEnding");
const QString toldKey = QStringLiteral("ToldOn");
} // namespace

bool tellsWarrantiesEnding(const QString& settingsFile) {
    // Only a stored "0" means off; a missing entry reads as "1".
    return Settings::get(settingsFile, section, tellKey, QStringLiteral("1")) != QLatin1String("0");
}

bool setTellsWarrantiesEnding(const QString& settingsFile, bool on) {
    return Settings::put(settingsFile, section, tellKey,
                         on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool tellWarrantiesEnding(const KeyedFile& file, const QString& settingsFile, long today) {
    if (!tellsWarrantiesEnding(settingsFile) ||
        Settings::get(settingsFile, section, toldKey) == QString::number(today) ||
        !holdsWorth(file))
        return false;
    // Dates are day numbers here: with today at 80000 the count runs up to 80030.
    const std::int64_t ending =
        countWarrantiesEnding(file, std::int32_t(today), std::int32_t(today + warrantyNoticeDays));
    // Nothing to tell, or a count that could not be read: the lists are shown either way,
    // and the next open counts again.
    if (ending <= 0) {
        // A failed count may have set the error state, which later code could take for its own
        // failure.
        clearError();
        return false;
    }
    // The day is noted only when there is something to tell, so a warranty entered after a quiet
    // open can still be told the same day. Answering No counts as told too.
    Settings::put(settingsFile, section, toldKey, QString::number(today));
    const QString told =
        ending == 1 ? QStringLiteral("1 warranty ends within %1 days.").arg(warrantyNoticeDays)
                    : QStringLiteral("%1 warranties end within %2 days.")
                          .arg(ending)
                          .arg(warrantyNoticeDays);
    return Modal::message(told + QStringLiteral("\n\nPrint the Warranties report now? (Item > Tell "
                                                "Warranties Ending at Open turns this notice "
                                                "off.)"),
                          QStringLiteral("Warranties Ending"), Modal::Icon::Question,
                          Modal::Yes | Modal::No, Modal::No) == Modal::Yes;
}
