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
Result appendHeader(ConversionFiles& files) {
    clearToHeader(files.itemRecord);
    const Result appended = files.items.append();
    tellError(appended);
    return appended;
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
        const Result read = Result::fromErrorState(files.csv.name());
        if (read.code() == ErrorCode::RecordNotAvailable)
            return COUNT > 0 ? Result() : appendHeader(files);
        if (read.code() == ErrorCode::InvalidDataFile && files.csv.file().problem().isSet()) {
            const Result badLine = reportBadLine(files, COUNT, replacing);
            // The bad line is what is told.
            if (COUNT == 0)
                (void)appendHeader(files);
            return badLine;
        }
        if (tellError(read))
            return read;
        // A first line with a title is an item (a spreadsheet's file): a fresh header
        // goes before it. An export's first line is its source's header.
        if (COUNT == 0 && !fields[ItemField::Title].text.empty()) {
            if (const Result header = appendHeader(files); !header)
                return header;
        }
        assignStored(fields);
        if (const Result appended = files.items.file().appendStored(fields); tellError(appended))
            return appended;
        window.setCount(++COUNT);
    }
}

// Success when every line was converted and the keys built.
Result convert(ConversionFiles& files, ConversionProgress& window, bool replacing) {
    const Result converted = convertRecords(files, window, replacing);
    files.csv.flush();
    if (const Result flushed = files.items.flush(); tellError(flushed))
        return converted ? flushed : converted;
    if (!converted)
        return converted;
    const Result built = files.items.buildKeys();
    tellError(built);
    return built;
}

// An existing file is replaced only by a whole one. A new one keeps what was appended
// before a failure, without its keys.
Result finish(ConversionFiles& files, Result converted, bool replacing) {
    if (converted || !replacing) {
        if (const Result replaced = files.items.file().replaceWithNew();
            tellError(replaced) && converted)
            converted = replaced;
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
    if (const Result opened = Result::fromErrorState(files.csv.name()); tellError(opened))
        return closeBoth(files, opened);
    files.csv.set();
    ReplacementLock targetLock;
    if (const Result set = Result::fromErrorState(files.csv.name()); tellError(set))
        return closeBoth(files, set);
    if (!targetMayBeWritten(files.items.name(), files.csv.name(), options.fileInUse, targetLock))
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    // The new item file takes the lock itself.
    targetLock.release();
    // The new file is built beside the target and takes its name only at the end; until
    // then closing it drops it, and the file of that name stays as it was.
    const bool replacing = QFileInfo::exists(files.items.name());
    if (const Result made = files.items.file().createReplacement(); tellError(made))
        return closeBoth(files, made);
    if (const Result opened = files.items.open(OpenMode::Standard); tellError(opened))
        return closeBoth(files, opened);
    // Until its keys are built at the end, the new file says it is unfinished: one kept
    // after a failure opens as one whose keys must be rebuilt, never as a whole file.
    if (const Result dropped = files.items.dropKeys(); tellError(dropped))
        return closeBoth(files, dropped);
    files.csv.stream();
    if (const Result streamed = Result::fromErrorState(files.csv.name()); tellError(streamed))
        return closeBoth(files, streamed);
    if (const Result streamed = files.items.stream(); tellError(streamed))
        return closeBoth(files, streamed);

    ConversionProgress window(QStringLiteral("Converting File from .CSV"));
    Result converted;
    window.run([&] { converted = finish(files, convert(files, window, replacing), replacing); });
    return converted;
}
