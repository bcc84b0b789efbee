/*
 * Decides which backup copies survive, thinning them as they age. Each copy is tested against
 * several rules and one is enough to keep it. The copies must come oldest first, and the result
 * matches them index by index; removeAgedCopies deletes those marked false.
 */
#include "backupgenerations.h"

#include "backups.h"

#include <QHash>

namespace {
// Whether a copy is the newest of those sharing its period, the period as a text.
template <typename Period>
std::vector<bool> newestOfEach(const std::vector<BackupCopy>& copies, Period period) {
    QHash<QString, std::size_t> newest;
    // insert replaces an earlier entry, so the last index of a period stays: 09:10, 09:40 and
    // 10:05 by the hour keep the second and third.
    for (std::size_t i = 0; i < copies.size(); ++i)
        newest.insert(period(copies[i].taken), i);
    std::vector<bool> kept(copies.size(), false);
    for (std::size_t i : newest)
        kept[i] = true;
    return kept;
}
} // namespace

std::vector<bool> keptGenerations(const std::vector<BackupCopy>& copies, const BackupLoad& load,
                                  const QDateTime& now, int months) {
    std::vector<bool> kept(copies.size(), false);
    if (copies.empty())
        return kept;
    const std::vector<bool> newestOfHour = newestOfEach(
        copies, [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH")); });
    const std::vector<bool> newestOfDay = newestOfEach(
        copies, [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); });
    const std::vector<bool> newestOfMonth = newestOfEach(
        copies, [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM")); });
    const QDate newestDay = copies.back().taken.date();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const BackupCopy& copy = copies[i];
        // In seconds; a copy dated after now has a negative age and counts as within the last
        // hour.
        const qint64 age = copy.taken.secsTo(now);
        const bool ofLoad = load.taken.contains(copy.path);
        // ofLoad is tested first because front() must not be called on an empty list.
        const bool loadsFirst = ofLoad && load.taken.front() == copy.path;
        const bool loadsNewest = ofLoad && load.taken.back() == copy.path;
        kept[i] = i + 1 == copies.size() || (loadsFirst && copy.taken.date() == newestDay) ||
                  (age < 3600 && (!ofLoad || loadsNewest)) ||
                  (age < 24 * 3600 && newestOfHour[i]) ||
                  (copy.taken.date() > now.date().addMonths(-1) && newestOfDay[i]) ||
                  (copy.taken.date() > now.date().addMonths(-months) && newestOfMonth[i]);
    }
    return kept;
}
