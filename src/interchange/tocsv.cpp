#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "platform/ui/beep.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
// The failure given, else how closing ended: moving the written file into place can fail too.
Result closeBoth(ConversionFiles& files, Result failure = {}) {
    files.items.close();
    files.csv.close();
    const Result closed = Result::fromErrorState(files.csv.name());
    tellError(closed);
    if (!failure)
        return failure;
    return closed;
}

// A source that cannot be read to its end gives no file, as if it had been refused at the
// start: the file of the target's name stays as it was.
Result refuseUnreadableSource(ConversionFiles& files, const Result& failure, long readable) {
    files.csv.file().abandon();
    const QString source = files.items.name();
    const QString target = files.csv.name();
    const QString what = failure.code() == ErrorCode::InvalidDataFile
                             ? QStringLiteral("%1 is damaged").arg(source)
                             : QStringLiteral("%1 could not be read to its end").arg(source);
    const QString count =
        readable == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(readable);
    const QString kept = QFileInfo::exists(target)
                             ? QStringLiteral("; the file of that name is as it was")
                             : QString();
    const QString text = QStringLiteral("Error: %1\n\n%2: %3 could be read. %4 was not written%5.")
                             .arg(failure.message(), what, count, target, kept);
    Modal::message(text, QString(), Modal::Icon::None, Modal::Ok, Modal::Ok);
    return {failure.code(), text, source};
}

// How the records' conversion ended, the written file not yet in place.
Result convertRecords(ConversionFiles& files, ConversionProgress& window) {
    long COUNT = 0;
    std::vector<KeyedFile::StoredField> fields;
    // One beep tells the conversion ended, having converted what it could; one per record
    // would keep the sound going for the whole run.
    const auto ended = [&COUNT] {
        if (COUNT > 0)
            beep();
    };
    for (;;) {
        const Result read = files.items.file().nextStored(fields);
        if (read.code() == ErrorCode::RecordNotAvailable) {
            ended();
            if (const Result checked = files.items.file().pagesChecked(); !checked)
                return refuseUnreadableSource(files, checked, COUNT);
            if (const Result flushed = files.items.flush(); tellError(flushed))
                return flushed;
            files.csv.flush();
            const Result written = Result::fromErrorState(files.csv.name());
            tellError(written);
            return written;
        }
        if (!read) {
            ended();
            return refuseUnreadableSource(files, read, COUNT);
        }
        assignStored(fields);
        files.csv.file().appendStored(fields);
        if (const Result written = Result::fromErrorState(files.csv.name()); !written) {
            ended();
            tellError(written);
            return written;
        }
        window.setCount(++COUNT);
    }
}
} // namespace

void convertToCsv(const QString& fileInUse) {
    const std::optional<QString> source = chooseSource(
        QStringLiteral("Select File to Convert to .CSV"), QStringLiteral("Mirelund|*.TRV|ALL|*.*"));
    if (!source)
        return;
    // Every failure has been told.
    (void)exportToCsv({.source = *source,
                       .target = conversionTargetName(*source, QStringLiteral("CSV")),
                       .fileInUse = fileInUse});
}

Result exportToCsv(const CsvConversionOptions& options) {
    ConversionFiles files;
    files.items.setName(options.source);
    files.csv.setName(options.target);

    // The pages are checked beside the conversion, on a thread of their own.
    if (const Result opened = files.items.openCheckingPagesLater(options.sourceOpenMode);
        tellError(opened))
        return closeBoth(files, opened);
    files.items.file().checkPagesInBackground();
    // Held until the new file has the name: nobody opens the old one as an item file meanwhile.
    ReplacementLock targetLock;
    if (const Result set = files.items.set(); tellError(set))
        return closeBoth(files, set);
    if (!targetMayBeWritten(files.csv.name(), files.items.name(), options.fileInUse, targetLock))
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.csv.create();
    if (const Result made = Result::fromErrorState(files.csv.name()); tellError(made))
        return closeBoth(files, made);
    files.csv.open(OpenMode::Standard);
    if (const Result opened = Result::fromErrorState(files.csv.name()); tellError(opened))
        return closeBoth(files, opened);
    if (const Result streamed = files.items.stream(); tellError(streamed))
        return closeBoth(files, streamed);
    files.csv.stream();
    if (const Result streamed = Result::fromErrorState(files.csv.name()); tellError(streamed))
        return closeBoth(files, streamed);

    ConversionProgress window(QStringLiteral("Converting File"));
    // Closing moves the records written into place, unless the source failed.
    Result converted;
    window.run([&] { converted = closeBoth(files, convertRecords(files, window)); });
    return converted;
}
