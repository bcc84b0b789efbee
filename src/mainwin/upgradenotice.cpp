/*
 * Composes and shows the message that follows a file's upgrade. The old version picks the
 * additions out of a table of schema steps, these are joined into an English list, and the list
 * and an optional note go into one modal text.
 */
#include "upgradenotice.h"

#include "platform/modal.h"
#include "storage/documents.h"
#include "storage/household.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"

#include <QStringList>

namespace {
// What each schema step lets the file keep, by the version that adds it.
QStringList keptSince(int fromVersion) {
    const std::pair<int, QString> steps[] = {
        {documentsSchemaStep().version, QStringLiteral("documents")},
        {householdSchemaStep().version, QStringLiteral("the household's details")},
        {itemNumbersSchemaStep().version, QStringLiteral("a number for each item")},
        {worthSchemaStep().version, QStringLiteral("the worth and status of each item")},
    };
    QStringList kept;
    // A step counts only above the file's old version: from version 5, step 5 is left out and step
    // 6 is told. The order told is the table's, not the versions'.
    for (const auto& [version, what] : steps)
        if (version > fromVersion)
            kept << what;
    return kept;
}

// Needs at least one item, as takeLast() does; tellUpgraded() asks only for a list that is not
// empty. Three items give "a, b and c", one comes back alone.
QString inWords(QStringList items) {
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
} // namespace

void tellUpgraded(const QString& path, int fromVersion, const QString& note) {
    const QStringList kept = keptSince(fromVersion);
    const QString keeps =
        kept.isEmpty() ? QString() : QStringLiteral(": it now keeps %1").arg(inWords(kept));
    Modal::message(QStringLiteral("%1 was upgraded to this version of Trovella Manager%2.\n\n"
                                  "Older versions of the program cannot open it any more.%3")
                       .arg(path, keeps, note.isEmpty() ? QString() : "\n\n" + note),
                   QStringLiteral("Trovella File Upgraded"));
}
