/*
 * Checks an item file in stages, and for recover first opens it for writing so that an interrupted
 * change is rolled back. Each stage relies on the one before: the file must open, its pages must
 * show no problems, its records must read through to the end, and only then are its documents
 * compared with their folder. The first stage that fails sets the exit code, and the counts are
 * printed only when all have passed. Recovery ends in the same check, so both commands report a
 * file's state alike.
 */
#include "toolcommands.h"

#include "storage/documents.h"
#include "storage/itemfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {
// The one item file the command takes; false on a usage error, already reported.
bool itemFileOperand(const QStringList& args, const QString& command, QString& name) {
    QStringList operands = args;
    // Only the first word is tested for being an option. "-- -a.trv" leaves "-a.trv" as the file,
    // while "a.trv --x" fails below for having two words.
    if (!operands.isEmpty() && operands.first() == QLatin1String("--"))
        operands.removeFirst();
    else if (!operands.isEmpty() && operands.first().startsWith(QLatin1Char('-'))) {
        complain(command + QStringLiteral(": unknown option ") + operands.first());
        return false;
    }
    if (operands.size() != 1) {
        complain(command + QStringLiteral(" takes one item file"));
        return false;
    }
    name = operands.first();
    return true;
}

// Whether every document the file names is kept whole in its folder; if not, each one
// that is not is told, as export-archive tells it.
bool documentsWhole(const QString& name, KeyedFile& file) {
    std::vector<Document> documents;
    if (const QString failure = Documents(file).all(documents); !failure.isEmpty()) {
        complain(name + QStringLiteral(": ") + failure);
        return false;
    }
    // A file without documents needs no folder, so this comes before the folder is looked for.
    if (documents.empty())
        return true;
    const QString folder = documentFolderOf(name);
    if (!QFileInfo(folder).isDir()) {
        complain(QStringLiteral("%1: the folder %2, which holds its %3 documents, is missing. Put "
                                "it back beside the item file, or restore it from a backup.")
                     .arg(name, QDir::toNativeSeparators(folder))
                     .arg(documents.size()));
        return false;
    }
    bool whole = true;
    // Documents with the same hash are checked once, so a fault in a shared one is told once,
    // under the first that names it.
    QSet<QString> checked;
    for (const Document& d : documents) {
        if (checked.contains(d.hash))
            continue;
        checked.insert(d.hash);
        if (const QString failure = checkStoredFile(name, d); !failure.isEmpty()) {
            complain(name + QStringLiteral(": ") + failure);
            whole = false;
        }
    }
    return whole;
}

int check(const QString& name) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    // Read only and sharing: the desktop program may have the file open.
    if (const Result opened = file.open(OpenMode::ReadOnly | OpenMode::DenyNone); !opened)
        return refuseFile(name, opened);
    const QStringList problems = file.file().integrityProblems();
    if (!problems.isEmpty()) {
        complain(name + QStringLiteral(": damaged: ") + problems.join(QStringLiteral("; ")));
        return ToolExit::Damaged;
    }
    long live = 0, deleted = 0;
    Result read = file.set();
    // The first record is not an item and must not be counted. If there is none, the loop is not
    // entered and both counts stay 0.
    if (read)
        read = file.next(); // the header record
    // The loop ends only on a failed read. Two titled items, one deleted record and one with a
    // blank title give live 2 and deleted 2.
    while (read && (read = file.next())) {
        if (record.deleted == 0 && !record.title.isBlank())
            ++live;
        else
            ++deleted;
    }
    // RecordNotAvailable is the normal end of the records; any other code means that reading
    // stopped early and the counts are not complete.
    if (read.code() != ErrorCode::RecordNotAvailable) {
        complain(name + QStringLiteral(": damaged: ") + errorTextFor(read.code()));
        return ToolExit::Damaged;
    }
    if (!documentsWhole(name, file.file()))
        return ToolExit::ContentsWrong;
    std::printf("%s: item file, whole, keys in order\n", qPrintable(QFileInfo(name).fileName()));
    std::printf("live items: %ld\ndeleted versions and untitled records: %ld\n", live, deleted);
    return ToolExit::Ok;
}
} // namespace

int checkCommand(const QStringList& args) {
    QString name;
    if (!itemFileOperand(args, QStringLiteral("check"), name))
        return ToolExit::Usage;
    return check(name);
}

int recoverCommand(const QStringList& args) {
    QString name;
    if (!itemFileOperand(args, QStringLiteral("recover"), name))
        return ToolExit::Usage;
    // Opened as the desktop program opens it: for writing, which rolls back an interrupted
    // change and then checks the pages.
    const QString journal = name + QStringLiteral("-journal");
    // Noted before the file is opened, because a successful rollback removes the journal and
    // leaves nothing to tell it by.
    const bool interrupted = QFileInfo::exists(journal);
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    // Keys that must be rebuilt do not stop here: check opens the file again and gives that state
    // its own message and exit code.
    if (const Result opened = file.open();
        !opened && opened.code() != ErrorCode::KeyFileMustBeRebuilt)
        return refuseFile(name, opened);
    file.close();
    if (interrupted && !QFileInfo::exists(journal))
        std::printf("%s: the interrupted change was rolled back\n",
                    qPrintable(QFileInfo(name).fileName()));
    return check(name);
}
