#include "toolcommands.h"

#include "interchange/conversionsteps.h"
#include "interchange/csvconversion.h"
#include "platform/modal.h"
#include "platform/ui/batchseam.h"

#include <QFileInfo>

namespace {
struct Conversion {
    QString source;
    QString target;
    bool force = false;
};

// "SOURCE [TARGET] [--force]"; false on a usage error, already reported.
bool parse(const QStringList& args, const QString& command, Conversion& c) {
    QStringList files;
    for (const QString& a : args) {
        if (a == QLatin1String("--force"))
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

// Runs a conversion with its messages on standard error.
int convert(const Conversion& c, const QString& extension, void (*run)()) {
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{});
    seam->answer(QStringLiteral("Replace File"), Modal::Yes);
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    if (!QFileInfo(c.source).isFile()) {
        complain(c.source + QStringLiteral(": no such file"));
        return ToolExit::CannotOpen;
    }
    const QString target =
        c.target.isEmpty() ? conversionTargetName(c.source, extension) : c.target;
    // A longer name would be cut and name another file.
    if (c.source.size() > SOURCENAME.width || target.size() > TARGETNAME.width) {
        complain(QStringLiteral("file names are limited to %1 characters").arg(SOURCENAME.width));
        return ToolExit::Usage;
    }
    if (QFileInfo::exists(target) && !c.force) {
        complain(target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    SOURCENAME = c.source;
    TARGETNAME = target;
    run();
    return batch.anyMessage() ? ToolExit::Failed : ToolExit::Ok;
}
} // namespace

int exportCommand(const QStringList& args) {
    Conversion c;
    if (!parse(args, QStringLiteral("export-csv"), c))
        return ToolExit::Usage;
    return convert(c, QStringLiteral("CSV"),
                   [] { exportToCsv(OpenMode::ReadOnly | OpenMode::DenyNone); });
}

int importCommand(const QStringList& args) {
    Conversion c;
    if (!parse(args, QStringLiteral("import-csv"), c))
        return ToolExit::Usage;
    return convert(c, QStringLiteral("TRV"), [] { importFromCsv(); });
}
