#include "toolcommands.h"

#include "interchange/conversionsteps.h"
#include "interchange/csvconversion.h"
#include "platform/modal.h"
#include "platform/ui/batchseam.h"
#include "storage/itemfile.h"

#include <QFileInfo>

namespace {
struct Conversion {
    QString source;
    QString target;
    bool force = false;
};

// "SOURCE [TARGET] [--force]", the files after a "--" taken as they are; false on a usage
// error, already reported.
bool parse(const QStringList& args, const QString& command, Conversion& c) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& a : args) {
        if (optionsEnded)
            files << a;
        else if (a == QLatin1String("--"))
            optionsEnded = true;
        else if (a == QLatin1String("--force"))
            c.force = true;
        else if (a.startsWith(QLatin1Char('-'))) {
            complain(command + QStringLiteral(": unknown option ") + a);
            return false;
        } else
            files << a;
    }
    if (files.isEmpty() || files.size() > 2) {
        complain(command + QStringLiteral(" takes a source and an optional target"));
        return false;
    }
    c.source = files[0];
    if (files.size() == 2)
        c.target = files[1];
    return true;
}

// Whether the item file opens as the export opens it; if not, told as check tells it. Its
// pages are checked by the export itself.
bool itemFileOpens(const QString& name, int& exitCode) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(name);
    const Result opened = file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (opened)
        return true;
    exitCode = refuseFile(name, opened);
    return false;
}

// Runs a conversion with its messages on standard error. The source of an export is an
// item file: the states it can be in exit as check exits for them.
int convert(const Conversion& c, const QString& extension,
            Result (*run)(const CsvConversionOptions&), bool fromItemFile) {
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{});
    seam->answer(QStringLiteral("Replace File"), Modal::Yes);
    // Texts cut to fit their columns are told, but the items are all there.
    seam->warnOnly(QStringLiteral("Texts Cut"));
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    if (!QFileInfo(c.source).isFile()) {
        return refuseFile(c.source, Result::failure(ErrorCode::FileNotFound, c.source));
    }
    const QString target =
        c.target.isEmpty() ? conversionTargetName(c.source, extension) : c.target;
    int exitCode = ToolExit::Ok;
    if (fromItemFile && !itemFileOpens(c.source, exitCode))
        return exitCode;
    if (QFileInfo::exists(target) && !c.force) {
        complain(target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    if (!targetMayBeReplaced(target, {c.source}))
        return ToolExit::Failed;
    batch.setSubject(QStringLiteral("trovella-tool: ") + c.source + QStringLiteral(" to ") +
                     target);
    if (const Result converted = run({c.source, target, OpenMode::ReadOnly | OpenMode::DenyNone}))
        return ToolExit::Ok;
    // The exit code of an item file's state, an interrupted change among them, is that of
    // the first failure told.
    batch.firstFailure().restore();
    return fromItemFile ? exitCodeOf(Result::fromErrorState()) : int(ToolExit::Failed);
}
} // namespace

int exportCommand(const QStringList& args) {
    Conversion c;
    if (!parse(args, QStringLiteral("export-csv"), c))
        return ToolExit::Usage;
    return convert(c, QStringLiteral("CSV"), exportToCsv, true);
}

int importCommand(const QStringList& args) {
    Conversion c;
    if (!parse(args, QStringLiteral("import-csv"), c))
        return ToolExit::Usage;
    return convert(c, QStringLiteral("TRV"), importFromCsv, false);
}
