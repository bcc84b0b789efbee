/*
 * Checks an item file, and for the recover command first opens it for writing so that an
 * interrupted change is rolled back. Both commands end in the same check, which opens the file
 * read only, looks for structural problems, then reads every record and counts them. The exit code
 * tells a usage error, a refused file and a damaged one apart.
 */
#include "toolcommands.h"

#include "storage/itemfile.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// The one item file the command takes; false on a usage error, already reported.
bool itemFileOperand(const QStringList& args, const QString& command, QString& name) {
    // Only a leading "--" or option is looked at, so "-- -old.trv" names the file "-old.trv".
    QStringList operands = args;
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

int check(const QString& name) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    // Read only and sharing: the desktop program may have the file open.
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return refuseFile(name);
    const QStringList problems = file.file().integrityProblems();
    if (!problems.isEmpty()) {
        complain(name + QStringLiteral(": damaged: ") + problems.join(QStringLiteral("; ")));
        return ToolExit::Damaged;
    }
    long live = 0, deleted = 0;
    file.set();
    // Skipped because its title is blank, so the loop below would count it among the untitled
    // records.
    file.next(); // the header record
    for (file.next(); errorCode() == ErrorCode::None; file.next()) {
        if (record.DELETED == 0 && !record.TITLE.isBlank())
            ++live;
        else
            ++deleted;
    }
    // Running out of records is the normal end of the loop; a different error means that reading
    // broke off early.
    if (errorCode() != ErrorCode::RecordNotAvailable) {
        complain(name + QStringLiteral(": damaged: ") + errorText());
        return ToolExit::Damaged;
    }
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
    // Noted before the opening, which may remove the journal. Only a journal that was there before
    // and is gone afterwards is reported as a rollback.
    const bool interrupted = QFileInfo::exists(journal);
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    file.open();
    // Keys that need rebuilding do not stop the command here, since check opens the file again and
    // reports on it.
    if (errorCode() != ErrorCode::None && errorCode() != ErrorCode::KeyFileMustBeRebuilt)
        return refuseFile(name);
    // Closed so that check starts with its own read-only opening.
    file.close();
    if (interrupted && !QFileInfo::exists(journal))
        std::printf("%s: the interrupted change was rolled back\n",
                    qPrintable(QFileInfo(name).fileName()));
    return check(name);
}
