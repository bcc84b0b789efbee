/*
 * Imports a table into a new item file without anyone at the screen. parse() fills a TableImport,
 * and importTableCommand() installs a BatchSeam, checks the target, turns a given map into fields
 * and runs importSheet(). The target is checked before the table is read, so a refusal there costs
 * no reading and leaves the target as it was.
 */
#include "toolcommands.h"

#include "interchange/sheetfields.h"
#include "interchange/sheetimport.h"
#include "platform/modal.h"
#include "platform/ui/batchseam.h"
#include "storage/fieldnames.h"

#include <QFileInfo>

#include <limits>

namespace {
struct TableImport {
    SheetImportOptions options;
    QString map;
    // Told apart from an empty map, so that a map given empty is still checked.
    bool mapGiven = false;
    bool force = false;
};

// "FILE.csv NEW.trv [--map M] [--decimal-comma] [--day-first] [--force]"; false on a usage
// error, already told.
bool parse(QStringList args, TableImport& t) {
    QStringList files;
    bool optionsEnded = false;
    // Words are taken off the front, which is why args comes by value. --map takes the next word
    // whatever it looks like; as the last word it finds args empty and is told as an unknown
    // option.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (optionsEnded || !a.startsWith(QLatin1Char('-')))
            files << a;
        else if (a == QLatin1String("--"))
            optionsEnded = true;
        else if (a == QLatin1String("--force"))
            t.force = true;
        else if (a == QLatin1String("--decimal-comma"))
            t.options.decimalMark = DecimalMark::Comma;
        else if (a == QLatin1String("--day-first"))
            t.options.dayFirst = true;
        else if (a == QLatin1String("--map") && !args.isEmpty()) {
            t.map = args.takeFirst();
            t.mapGiven = true;
        } else {
            complain(QStringLiteral("import-table: unknown option ") + a);
            return false;
        }
    }
    if (files.size() != 2) {
        complain(QStringLiteral("import-table takes a table and the new item file"));
        return false;
    }
    t.options.source = files[0];
    t.options.target = files[1];
    return true;
}
} // namespace

int importTableCommand(const QStringList& args) {
    TableImport t;
    if (!parse(args, t))
        return ToolExit::Usage;
    auto seam = std::make_unique<BatchSeam>(QHash<QString, QString>{});
    // Yes is given in advance because --force is asked for below, before anything can be replaced.
    seam->answer(QStringLiteral("Replace File"), Modal::Yes);
    seam->warnOnly(QStringLiteral("Texts Cut"));
    BatchSeam& batch = *seam;
    Modal::install(std::move(seam));
    batch.setSubject(QStringLiteral("trovella-tool: ") + t.options.source + QStringLiteral(" to ") +
                     t.options.target);
    if (QFileInfo::exists(t.options.target) && !t.force) {
        complain(t.options.target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    if (!targetMayBeReplaced(t.options.target, {t.options.source}))
        return ToolExit::Failed;
    // The map is matched against the table's headers, so they are read first; a table that cannot
    // be read gives CannotOpen, a wrong map Usage.
    if (t.mapGiven) {
        SheetStart start;
        if (!readSheetStart(t.options.source, 0, start))
            return ToolExit::CannotOpen;
        QString why;
        if (!sheetFieldsOfMap(t.map, start.headers, t.options.fields, why)) {
            complain(QStringLiteral("import-table: --map: ") + why);
            return ToolExit::Usage;
        }
    }
    // A script is told every value that could not be read.
    t.options.problemsListed = std::numeric_limits<int>::max();
    SheetOutcome outcome;
    if (!importSheet(t.options, FieldNames(), outcome))
        return ToolExit::Failed;
    std::printf("%ld items imported into %s\n", outcome.items, qPrintable(t.options.target));
    return ToolExit::Ok;
}
