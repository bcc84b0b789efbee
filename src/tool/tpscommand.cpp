/*
 * Converts a TPS file into an item file, or refuses with the exit code that fits. The words are
 * sorted into files and options, the target is settled and checked, and only then does
 * convertTpsFile() run; its outcome decides the code, the summary on standard output and the
 * complaint.
 */
#include "toolcommands.h"

#include "interchange/tpsconversion.h"
#include "platform/modal.h"
#include "platform/ui/batchseam.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

// import-tps FILE.tps [FILE.trv] [--force] [--password P], the files after a "--" taken
// as they are
int importTpsCommand(const QStringList& args) {
    QStringList files;
    QString password;
    bool force = false;
    bool optionsEnded = false;
    // A -- ends the options, and later words are files even with a dash in front. --password needs
    // a word after it; as the last word it falls through to the unknown options.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded)
            files << a;
        else if (a == QLatin1String("--"))
            optionsEnded = true;
        else if (a == QLatin1String("--force"))
            force = true;
        else if (a == QLatin1String("--password") && i + 1 < args.size())
            password = args[++i];
        else if (a.startsWith(QLatin1Char('-'))) {
            complain(QStringLiteral("import-tps: unknown option ") + a);
            return ToolExit::Usage;
        } else
            files << a;
    }
    if (files.isEmpty() || files.size() > 2) {
        complain(QStringLiteral("import-tps takes a source and an optional target"));
        return ToolExit::Usage;
    }
    const QString source = files[0];
    const QFileInfo info(source);
    // Without a second file the target stands beside the source: data/old.house.tps gives
    // data/old.house.trv, as only the last suffix is cut.
    const QString target =
        files.size() == 2 ? files[1]
                          : info.dir().filePath(info.completeBaseName() + QStringLiteral(".trv"));
    Modal::install(std::make_unique<BatchSeam>(QHash<QString, QString>{}));
    if (!info.isFile()) {
        complain(source + QStringLiteral(": no such file"));
        return ToolExit::CannotOpen;
    }
    // Comes before the look at --force, which therefore cannot get a TPS file name accepted as
    // target.
    if (isTpsFileName(target)) {
        complain(target + QStringLiteral(": the target must be an item file (.trv)"));
        return ToolExit::Usage;
    }
    if (QFileInfo::exists(target) && !force) {
        complain(target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    if (!targetMayBeReplaced(target, {source}))
        return ToolExit::Failed;
    const TpsConversionResult result = convertTpsFile({source, target, password});
    switch (result.outcome.code()) {
    case ErrorCode::None:
        std::printf("%s\n", qPrintable(tpsConversionSummary(source, result)));
        // A partial conversion still prints its summary, but ends with a code of its own so that a
        // script can tell it from a full one.
        if (result.partial()) {
            complain(source + QStringLiteral(": not every record could be read; ") + target +
                     QStringLiteral(" holds those that were"));
            return ToolExit::RecordsLost;
        }
        return ToolExit::Ok;
    case ErrorCode::PasswordNeeded:
    case ErrorCode::WrongPassword:
        complain(result.outcome.message() +
                 QStringLiteral(" (--password gives the owner password)"));
        return ToolExit::CannotOpen;
    default:
        complain(result.outcome.message());
        return ToolExit::Failed;
    }
}
