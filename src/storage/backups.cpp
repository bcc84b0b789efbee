#include "backups.h"

#include "fieldnames.h"
#include "itemfile.h"
#include "platform/keyedfilebackup.h"
#include "platform/settings.h"
#include "platform/stdtime.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QString stampFormat = QStringLiteral("yyyy-MM-dd HH-mm");

QString baseNameOf(const QString& itemFile) {
    return QFileInfo(itemFile).completeBaseName();
}

QString copyName(const QString& itemFile, const QDateTime& taken, int sequence) {
    QString name = baseNameOf(itemFile) + QLatin1Char(' ') + taken.toString(stampFormat);
    if (sequence > 1)
        name += QStringLiteral(" (%1)").arg(sequence);
    return name + QStringLiteral(".trv");
}

bool takenBefore(const BackupCopy& a, const BackupCopy& b) {
    return a.taken != b.taken ? a.taken < b.taken : a.sequence < b.sequence;
}

// Temporary files a backup cut short by a crash left in the folder.
void removeLeftovers(const QString& itemFile) {
    QDir folder(backupFolderOf(itemFile));
    const QString pattern = QStringLiteral(".") + baseNameOf(itemFile) + QStringLiteral(" *.new-*");
    for (const QString& left : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
        folder.remove(left);
}

void removeOldest(const QString& itemFile) {
    std::vector<BackupCopy> copies = backupsOf(itemFile);
    const std::size_t keep = std::size_t(backupsToKeep());
    for (std::size_t i = 0; i + keep < copies.size(); ++i)
        QFile::remove(copies[i].path);
}
} // namespace

QString takenText(const BackupCopy& copy) {
    QString text = copy.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (copy.sequence > 1)
        text += QStringLiteral(" (%1)").arg(copy.sequence);
    return text;
}

QString totalValueText(Amount total) {
    return total.isZero() ? QStringLiteral("0.00") : total.toCurrencyText();
}

QString backupFolderOf(const QString& itemFile) {
    const QFileInfo info(itemFile);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".backups"));
}

std::vector<BackupCopy> backupsOf(const QString& itemFile) {
    const QRegularExpression name(QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d)"
                                                 "(?: \\((\\d+)\\))?\\.trv$")
                                      .arg(QRegularExpression::escape(baseNameOf(itemFile))));
    const QDir folder(backupFolderOf(itemFile));
    std::vector<BackupCopy> copies;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        BackupCopy copy{folder.filePath(file),
                        QDateTime::fromString(match.captured(1), stampFormat),
                        match.hasCaptured(2) ? match.captured(2).toInt() : 1};
        if (copy.taken.isValid())
            copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(), takenBefore);
    return copies;
}

int backupsToKeep() {
    bool number = false;
    const int keep = Settings::get(settingsFile, QStringLiteral("Backups"), QStringLiteral("Keep"))
                         .toInt(&number);
    return number && keep > 0 ? keep : 10;
}

bool backedUpToday(const QString& itemFile) {
    const QDate today = StdTime::now().date();
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    return std::any_of(copies.begin(), copies.end(),
                       [&](const BackupCopy& c) { return c.taken.date() == today; });
}

bool backUpItemFile(const QString& itemFile) {
    const QString folder = backupFolderOf(itemFile);
    if (!QDir().mkpath(folder)) {
        setError(ErrorCode::AccessDenied);
        return false;
    }
    removeLeftovers(itemFile);
    const QDateTime now = StdTime::now();
    const QDateTime taken(now.date(), QTime(now.time().hour(), now.time().minute()));
    int sequence = 1;
    for (const BackupCopy& c : backupsOf(itemFile))
        if (c.taken == taken)
            sequence = std::max(sequence, c.sequence + 1);
    if (!backUpKeyedFile(itemFile, QDir(folder).filePath(copyName(itemFile, taken, sequence))))
        return false;
    removeOldest(itemFile);
    clearError();
    return true;
}

BackupSummary summarizeBackup(const QString& copy) {
    BackupSummary summary;
    ItemRecord record;
    ItemFile file(record);
    file.setName(copy);
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return summary;
    file.file().setScanFields({ItemField::TITLE, ItemField::VALUE, ItemField::DELETED});
    file.set();
    file.next(); // the header record
    for (file.next(); errorCode() == ErrorCode::None; file.next()) {
        if (record.DELETED == 0 && !record.TITLE.isBlank()) {
            ++summary.items;
            summary.totalValue += record.VALUE;
        }
    }
    summary.whole = errorCode() == ErrorCode::RecordNotAvailable;
    file.close();
    return summary;
}

BackupCopy newestWholeBackup(const QString& itemFile) {
    const std::vector<BackupCopy> copies = backupsOf(itemFile);
    for (auto c = copies.rbegin(); c != copies.rend(); ++c)
        if (summarizeBackup(c->path).whole)
            return *c;
    return {};
}

bool restoreBackup(const QString& copy, const QString& newFile) {
    KeyedFile file(itemFileDeclaration());
    file.setName(copy);
    // A damaged copy is refused before anything is written.
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return false;
    file.close();
    file.copyTo(newFile);
    return errorCode() == ErrorCode::None;
}
