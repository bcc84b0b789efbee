/*
 * Writes an item file as a spreadsheet table, with headings that can be the user's own field
 * names. The words are gathered into a request first, then the source is opened briefly to learn
 * its state, and only after that is the target tested. So a bad source is told even when the
 * target exists as well. The export opens the source again by name, and its result says which of
 * the two files a failure belongs to.
 */
#include "toolcommands.h"

#include "interchange/spreadsheetexport.h"
#include "storage/itemfile.h"

#include <QFileInfo>

namespace {
struct TableRequest {
    QString itemFile;
    QString target;
    // Empty means the default settings file.
    QString settings;
    bool captions = false;
    bool force = false;
};

// "ITEMFILE OUT.csv [--captions] [--settings FILE] [--force]"; false on a usage error,
// already told.
bool parse(const QStringList& args, TableRequest& r) {
    QStringList files;
    bool optionsEnded = false;
    // Counted by index because --settings takes the word after it by moving i on, whatever that
    // word begins with.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded || !a.startsWith(QLatin1Char('-')))
            files << a;
        else if (a == QLatin1String("--"))
            optionsEnded = true;
        else if (a == QLatin1String("--captions"))
            r.captions = true;
        else if (a == QLatin1String("--force"))
            r.force = true;
        else if (a == QLatin1String("--settings") && i + 1 < args.size())
            r.settings = args[++i];
        else {
            // A --settings that is the last word, with no file after it, is refused here as well.
            complain(QStringLiteral("export-table: unknown option ") + a);
            return false;
        }
    }
    if (files.size() != 2) {
        complain(QStringLiteral("export-table takes ITEMFILE OUT.csv; see --help"));
        return false;
    }
    r.itemFile = files[0];
    r.target = files[1];
    return true;
}
} // namespace

int exportTableCommand(const QStringList& args) {
    TableRequest r;
    if (!parse(args, r))
        return ToolExit::Usage;
    if (!QFileInfo(r.itemFile).isFile()) {
        return refuseFile(r.itemFile, Result::failure(ErrorCode::FileNotFound, r.itemFile));
    }
    // A file that does not open is told as check tells it; its pages are checked by the
    // export itself.
    {
        // The block ends this opening before the export opens the file for itself.
        ItemRecord record;
        ItemFile file(record);
        file.setName(r.itemFile);
        if (const Result opened =
                file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
            !opened)
            return refuseFile(r.itemFile, opened);
    }
    if (QFileInfo::exists(r.target) && !r.force) {
        complain(r.target + QStringLiteral(" exists; --force replaces it"));
        return ToolExit::Failed;
    }
    if (!targetMayBeReplaced(r.target, {r.itemFile}))
        return ToolExit::Failed;
    FieldNames names(r.settings.isEmpty() ? QString::fromLatin1(defaultSettingsFile)
                                          : QFileInfo(r.settings).absoluteFilePath());
    // The settings are loaded only for --captions; otherwise the names are passed on as
    // constructed.
    if (r.captions)
        names.load();
    const Result written = exportSpreadsheet(r.itemFile, r.target, names, r.captions);
    if (written)
        return ToolExit::Ok;
    // A failure on another file, such as the target, is told by its own message and exits as
    // Failed. One on the item file exits by its state: InvalidDataFile, for example, gives
    // Damaged.
    if (written.file() != r.itemFile) {
        complain(written.message());
        return ToolExit::Failed;
    }
    return refuseFile(r.itemFile, written);
}
