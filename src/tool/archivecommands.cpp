/*
 * Runs the export and import of an archive as tool commands, both through runArchiveCommand, which
 * differs only by a flag. The arguments are parsed first, then a BatchSeam is installed to take
 * the messages, then source and target are checked, and only then does the work start. Each way
 * out gives an exit code.
 */
#include "toolcommands.h"

#include "interchange/archive.h"
#include "platform/errorstate.h"
#include "platform/modal.h"
#include "platform/ui/batchseam.h"
#include "storage/itemfile.h"

#include <QFileInfo>

namespace {
// "SOURCE TARGET [--force]", the files after a "--" taken as they are; false on a usage
// error, already reported.
bool parse(const QStringList& args, const QString& command, QStringList& files, bool& force) {
    // Once set, even "--force" is taken as a file name, so "-- -old new" names the files "-old"
    // and "new".
    bool optionsEnded = false;
    for (const QString& a : args) {
        if (optionsEnded || !a.startsWith(QLatin1Char('-'))) {
            files << a;
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else {
            complain(command + QStringLiteral(": unknown option ") + a);
            return false;
        }
    }
    // Counted after the loop, so --force may stand before, between or after the two files.
    if (files.size() != 2) {
        complain(command + QStringLiteral(" takes a source and a target"));
        return false;
    }
    return true;
}

int runArchiveCommand(const QStringList& args, const QString& command, bool exporting) {
    QStringList files;
    bool force = false;
    if (!parse(args, command, files, force))
        return ToolExit::Usage;
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{});
    seam->warnOnly(QStringLiteral("Texts Cut"));
    seam->setSubject(QStringLiteral("trovella-tool: ") + files[0] + QStringLiteral(" to ") +
                     files[1]);
    // Taken before the move, which leaves seam empty; the messages are asked for through this
    // reference after the work.
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    if (!QFileInfo(files[0]).isFile()) {
        return refuseFile(files[0], Result::failure(ErrorCode::FileNotFound, files[0]));
    }
    // The record and file live only in this block, so this trial opening is over before the export
    // starts. A source that cannot be opened is thus refused before the target is looked at.
    if (exporting) {
        ItemRecord record;
        ItemFile file(record);
        file.setName(files[0]);
        if (const Result opened =
                file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
            !opened)
            return refuseFile(files[0], opened);
    }
    if (QFileInfo::exists(files[1]) && !force) {
        complain(files[1] + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    // Asked with --force too: the option lifts only the refusal of an existing target.
    if (!targetMayBeReplaced(files[1], {files[0]}))
        return ToolExit::Failed;
    const Result result =
        exporting ? exportArchive(files[0], files[1]) : importArchive(files[0], files[1]);
    if (result)
        return ToolExit::Ok;
    complain(result.message());
    if (result.code() == ErrorCode::InvalidDataFile)
        return ToolExit::ContentsWrong;
    // A source the CSV step found damaged exits as every command exits for it.
    if (exporting && batch.anyMessage()) {
        // The first failure is made the error state again, because the Result that decides the
        // exit code is built from that state.
        batch.firstFailure().restore();
        return exitCodeOf(Result::fromErrorState());
    }
    return ToolExit::Failed;
}
} // namespace

int exportArchiveCommand(const QStringList& args) {
    return runArchiveCommand(args, QStringLiteral("export-archive"), true);
}

int importArchiveCommand(const QStringList& args) {
    return runArchiveCommand(args, QStringLiteral("import-archive"), false);
}
