#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
// The failure given, else how closing ended.
Result closeBoth(ConversionFiles& files, Result failure = {}) {
    files.csv.close();
    files.items.close();
    if (!failure)
        return failure;
    return Result::fromErrorState(files.items.name());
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

Result reportBadLine(ConversionFiles& files, long converted, bool replacing) {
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
    return {ErrorCode::InvalidDataFile, text, files.csv.name()};
}

// Appends every line; a failure when it stopped at one.
Result convertRecords(ConversionFiles& files, ConversionProgress& window, bool replacing) {
    long COUNT = 0;
    // The values go from the file's bytes to the item file's without being decoded.
    std::vector<KeyedFile::StoredField> fields;
    for (;;) {
        files.csv.file().next(fields);
        if (errorCode() == ErrorCode::RecordNotAvailable) {
            if (COUNT > 0 || appendHeader(files))
                return {};
            return Result::fromErrorState(files.items.name());
        }
        if (errorCode() == ErrorCode::InvalidDataFile && files.csv.file().problem().isSet()) {
            const Result badLine = reportBadLine(files, COUNT, replacing);
            if (COUNT == 0)
                appendHeader(files);
            return badLine;
        }
        if (tellError())
            return Result::fromErrorState(files.csv.name());
        // A first line with a title is an item (a spreadsheet's file): a fresh header
        // goes before it. An export's first line is its source's header.
        if (COUNT == 0 && !fields[ItemField::Title].text.empty() && !appendHeader(files))
            return Result::fromErrorState(files.items.name());
        assignStored(fields);
        files.items.file().appendStored(fields);
        if (tellError())
            return Result::fromErrorState(files.items.name());
        window.setCount(++COUNT);
    }
}

// Success when every line was converted and the keys built.
Result convert(ConversionFiles& files, ConversionProgress& window, bool replacing) {
    const Result converted = convertRecords(files, window, replacing);
    files.csv.flush();
    files.items.flush();
    if (tellError())
        return converted ? Result::fromErrorState(files.items.name()) : converted;
    if (!converted)
        return converted;
    files.items.buildKeys();
    tellError();
    return Result::fromErrorState(files.items.name());
}

// An existing file is replaced only by a whole one. A new one keeps what was appended
// before a failure, without its keys.
Result finish(ConversionFiles& files, Result converted, bool replacing) {
    if (converted || !replacing) {
        files.items.file().replaceWithNew();
        if (tellError() && converted)
            converted = Result::fromErrorState(files.items.name());
    }
    const QString cuts = cutNote(files);
    converted = closeBoth(files, converted);
    if (converted && !cuts.isEmpty())
        Modal::message(cuts, QStringLiteral("Texts Cut"), Modal::Icon::Exclamation, Modal::Ok,
                       Modal::Ok);
    return converted;
}
} // namespace

void convertFromCsv(const QString& fileInUse) {
    const std::optional<QString> source =
        chooseSource(QStringLiteral("Select File to Convert from .CSV."),
                     QStringLiteral("Comma-Delimited|*.CSV|ALL|*.*"));
    if (!source)
        return;
    // Every failure has been told.
    (void)importFromCsv({.source = *source,
                         .target = conversionTargetName(*source, QStringLiteral("TRV")),
                         .fileInUse = fileInUse});
}

Result importFromCsv(const CsvConversionOptions& options) {
    ConversionFiles files;
    files.csv.setName(options.source);
    files.items.setName(options.target);

    files.csv.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.csv.set();
    ReplacementLock targetLock;
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    if (!targetMayBeWritten(files.items.name(), files.csv.name(), options.fileInUse, targetLock))
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    // The new item file takes the lock itself.
    targetLock.release();
    // The new file is built beside the target and takes its name only at the end; until
    // then closing it drops it, and the file of that name stays as it was.
    const bool replacing = QFileInfo::exists(files.items.name());
    files.items.file().createReplacement();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    files.items.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    // Until its keys are built at the end, the new file says it is unfinished: one kept
    // after a failure opens as one whose keys must be rebuilt, never as a whole file.
    files.items.dropKeys();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    files.csv.stream();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.items.stream();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));

    ConversionProgress window(QStringLiteral("Converting File from .CSV"));
    Result converted;
    window.run([&] { converted = finish(files, convert(files, window, replacing), replacing); });
    return converted;
}
