#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
void closeBoth(ConversionFiles& files) {
    files.csv.close();
    files.items.close();
}

// Every item file begins with a header record.
bool appendHeader(ConversionFiles& files) {
    clearToHeader(files.itemRecord);
    files.items.append();
    return tellError() == 0;
}

QString cutNote(ConversionFiles& files) {
    const long cuts = files.csv.file().cutTexts();
    if (cuts == 0)
        return {};
    const CsvProblem first = files.csv.file().firstCut();
    const QString where = QStringLiteral("line %1, column %2").arg(first.line).arg(first.column);
    if (cuts == 1)
        return QStringLiteral("A text was longer than its column and was cut to fit: %1.")
            .arg(where);
    return QStringLiteral("%1 texts were longer than their columns and were cut to fit, the first "
                          "at %2.")
        .arg(cuts)
        .arg(where);
}

void reportBadLine(ConversionFiles& files, long converted, bool replacing) {
    const QString outcome =
        replacing ? QStringLiteral("%1 was left as it was.").arg(files.items.name())
                  : QStringLiteral("the %1 records before it are in %2, but its keys were not "
                                   "built.")
                        .arg(converted)
                        .arg(files.items.name());
    QString text = QStringLiteral("%1 could not be read.\n%2.\n\nThe conversion stopped there: %3")
                       .arg(files.csv.name(), files.csv.file().problem().text(), outcome);
    const QString cuts = cutNote(files);
    if (!cuts.isEmpty())
        text += QStringLiteral("\n\n") + cuts;
    Modal::message(text, QStringLiteral("Invalid Line"), Modal::Icon::Exclamation, Modal::Ok,
                   Modal::Ok);
}

// Appends every line; false when it stopped at a failure.
bool convertRecords(ConversionFiles& files, ConversionProgress& window, bool replacing) {
    long COUNT = 0;
    // The values go from the file's bytes to the item file's without being decoded.
    std::vector<KeyedFile::StoredField> fields;
    for (;;) {
        files.csv.file().next(fields);
        if (errorCode() == ErrorCode::RecordNotAvailable)
            return COUNT > 0 || appendHeader(files);
        if (errorCode() == ErrorCode::InvalidDataFile && files.csv.file().problem().isSet()) {
            reportBadLine(files, COUNT, replacing);
            if (COUNT == 0)
                appendHeader(files);
            return false;
        }
        if (tellError())
            return false;
        // A first line with a title is an item (a spreadsheet's file): a fresh header
        // goes before it. An export's first line is its source's header.
        if (COUNT == 0 && !fields[ItemField::Title].text.empty() && !appendHeader(files))
            return false;
        assignStored(fields);
        files.items.file().appendStored(fields);
        if (tellError())
            return false;
        window.setCount(++COUNT);
    }
}

// Whether every line was converted and the keys built.
bool convert(ConversionFiles& files, ConversionProgress& window, bool replacing) {
    const bool complete = convertRecords(files, window, replacing);
    files.csv.flush();
    files.items.flush();
    if (tellError() || !complete)
        return false;
    files.items.buildKeys();
    return tellError() == 0;
}

// An existing file is replaced only by a whole one. A new one keeps what was appended
// before a failure, without its keys.
void finish(ConversionFiles& files, bool whole, bool replacing) {
    if (whole || !replacing) {
        files.items.file().replaceWithNew();
        if (tellError())
            whole = false;
    }
    const QString cuts = cutNote(files);
    closeBoth(files);
    if (whole && !cuts.isEmpty())
        Modal::message(cuts, QStringLiteral("Texts Cut"), Modal::Icon::Exclamation, Modal::Ok,
                       Modal::Ok);
}
} // namespace

void convertFromCsv() {
    const std::optional<QString> source =
        chooseSource(QStringLiteral("Select File to Convert from .CSV."),
                     QStringLiteral("Comma-Delimited|*.CSV|ALL|*.*"));
    if (!source)
        return;
    importFromCsv({*source, conversionTargetName(*source, QStringLiteral("TRV"))});
}

void importFromCsv(const CsvConversionOptions& options) {
    ConversionFiles files;
    files.csv.setName(options.source);
    files.items.setName(options.target);

    files.csv.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files);
    files.csv.set();
    ReplacementLock targetLock;
    if (tellError() || !targetMayBeWritten(files.items.name(), files.csv.name(), targetLock))
        return closeBoth(files);
    // The new item file takes the lock itself.
    targetLock.release();
    // The new file is built beside the target and takes its name only at the end; until
    // then closing it drops it, and the file of that name stays as it was.
    const bool replacing = QFileInfo::exists(files.items.name());
    files.items.file().createReplacement();
    if (tellError())
        return closeBoth(files);
    files.items.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files);
    // Until its keys are built at the end, the new file says it is unfinished: one kept
    // after a failure opens as one whose keys must be rebuilt, never as a whole file.
    files.items.dropKeys();
    if (tellError())
        return closeBoth(files);
    files.csv.stream();
    if (tellError())
        return closeBoth(files);
    files.items.stream();
    if (tellError())
        return closeBoth(files);

    ConversionProgress window(QStringLiteral("Converting File from .CSV"));
    window.run([&] { finish(files, convert(files, window, replacing), replacing); });
}
