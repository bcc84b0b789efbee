/*
 * Exports an item file to a CSV file the user picks, in dialogs that follow one another: the
 * target, then the column headings, then the outcome. The heading question comes up only when some
 * field name differs from its default. Cancelling the file dialog ends the command with nothing
 * written or told.
 */
#include "exportspreadsheet.h"

#include "interchange/spreadsheetexport.h"
#include "platform/modal.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool namesRenamed(const FieldNames& names) {
    // Field names are numbered from 1, so the loop takes in FIELDCOUNT itself.
    for (int n = 1; n <= FIELDCOUNT; ++n)
        if (names.name(n) != names.defaultName(n))
            return true;
    return false;
}
} // namespace

void exportSpreadsheetOf(const QString& itemFile, const FieldNames& names) {
    const QFileInfo info(itemFile);
    // Only the last extension is dropped: house.old.trv proposes "house.old items.csv" in the item
    // file's folder.
    QString path =
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" items.csv"));
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Export Spreadsheet"), path,
                           QStringLiteral("Spreadsheet (comma-delimited)|*.csv|ALL|*.*")))
        return;
    // The default names read back into any inventory; the user's are for people to read.
    const bool captions =
        namesRenamed(names) &&
        Modal::message(QStringLiteral("Head the columns with your own field names?\n\nChoose No "
                                      "for the standard names, which Trovella Manager reads "
                                      "back when the spreadsheet is imported."),
                       QStringLiteral("Export Spreadsheet"), Modal::Icon::Question,
                       Modal::Yes | Modal::No, Modal::No) == Modal::Yes;
    if (const Result written = exportSpreadsheet(itemFile, path, names, captions); !written) {
        Modal::message(written.message(), QStringLiteral("Can't Export Spreadsheet"),
                       Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
        return;
    }
    // Both paths go into one arg call, so a %2 within the first path is not taken for a
    // placeholder.
    Modal::message(QStringLiteral("%1 was written: every field of every item of %2, one row "
                                  "an item under a row of field names.")
                       .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                            QDir::toNativeSeparators(itemFile)),
                   QStringLiteral("Exported Spreadsheet"), Modal::Icon::None);
}
