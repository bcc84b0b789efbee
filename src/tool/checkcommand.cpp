#include "toolcommands.h"

#include "storage/itemfile.h"

#include <QFileInfo>

#include <cstdio>

int checkCommand(const QStringList& args) {
    if (args.size() != 1) {
        complain(QStringLiteral("check takes one item file"));
        return ToolExit::Usage;
    }
    const QString name = args.first();
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    // Read only and sharing: the desktop program may have the file open.
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    switch (errorCode()) {
    case ErrorCode::None:
        break;
    case ErrorCode::InvalidRecordDeclaration:
        complain(name + QStringLiteral(": not an item file (") + errorText() + QStringLiteral(")"));
        return ToolExit::NotAnItemFile;
    case ErrorCode::InvalidDataFile:
        complain(name + QStringLiteral(": damaged, or no database at all (") + errorText() +
                 QStringLiteral(")"));
        return ToolExit::Damaged;
    case ErrorCode::KeyFileMustBeRebuilt:
        complain(name + QStringLiteral(": an item file whose keys must be rebuilt"));
        return ToolExit::KeysMustBeRebuilt;
    default:
        complain(name + QStringLiteral(": cannot be opened (") + errorText() + QStringLiteral(")"));
        return ToolExit::CannotOpen;
    }
    const QStringList problems = file.file().integrityProblems();
    if (!problems.isEmpty()) {
        complain(name + QStringLiteral(": damaged: ") + problems.join(QStringLiteral("; ")));
        return ToolExit::Damaged;
    }
    long live = 0, deleted = 0;
    file.set();
    file.next(); // the header record
    for (file.next(); errorCode() == ErrorCode::None; file.next()) {
        if (record.DELETED == 0 && !record.TITLE.isBlank())
            ++live;
        else
            ++deleted;
    }
    if (errorCode() != ErrorCode::RecordNotAvailable) {
        complain(name + QStringLiteral(": damaged: ") + errorText());
        return ToolExit::Damaged;
    }
    std::printf("%s: item file, whole, keys in order\n", qPrintable(QFileInfo(name).fileName()));
    std::printf("live items: %ld\ndeleted versions and untitled records: %ld\n", live, deleted);
    return ToolExit::Ok;
}
