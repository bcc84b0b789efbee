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
    tellError();
    if (!failure)
        return failure;
    return Result::fromErrorState(files.csv.name());
}

// A source that cannot be read to its end gives no file, as if it had been refused at the
// start: the file of the target's name stays as it was.
Result refuseUnreadableSource(ConversionFiles& files, long readable) {
    files.csv.file().abandon();
    const QString source = files.items.name();
    const QString target = files.csv.name();
    const QString what = errorCode() == ErrorCode::InvalidDataFile
                             ? QStringLiteral("%1 is damaged").arg(source)
                             : QStringLiteral("%1 could not be read to its end").arg(source);
    const QString count =
        readable == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(readable);
    const QString kept = QFileInfo::exists(target)
                             ? QStringLiteral("; the file of that name is as it was")
                             : QString();
    const QString text = QStringLiteral("Error: %1\n\n%2: %3 could be read. %4 was not written%5.")
                             .arg(errorTextWithReason(), what, count, target, kept);
    Modal::message(text, QString(), Modal::Icon::None, Modal::Ok, Modal::Ok);
    return {errorCode(), text, source};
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
        files.items.file().nextStored(fields);
        if (errorCode() == ErrorCode::RecordNotAvailable) {
            ended();
            if (!files.items.file().pagesChecked())
                return refuseUnreadableSource(files, COUNT);
            files.items.flush();
            if (tellError())
                return Result::fromErrorState(files.items.name());
            files.csv.flush();
            tellError();
            return Result::fromErrorState(files.csv.name());
        }
        if (errorCode() != ErrorCode::None) {
            ended();
            return refuseUnreadableSource(files, COUNT);
        }
        assignStored(fields);
        files.csv.file().appendStored(fields);
        if (errorCode() != ErrorCode::None) {
            ended();
            tellError();
            return Result::fromErrorState(files.csv.name());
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
    files.items.openCheckingPagesLater(options.sourceOpenMode);
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    files.items.file().checkPagesInBackground();
    files.items.set();
    // Held until the new file has the name: nobody opens the old one as an item file meanwhile.
    ReplacementLock targetLock;
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    if (!targetMayBeWritten(files.csv.name(), files.items.name(), options.fileInUse, targetLock))
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.csv.create();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.csv.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));
    files.items.stream();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.items.name()));
    files.csv.stream();
    if (tellError())
        return closeBoth(files, Result::fromErrorState(files.csv.name()));

    ConversionProgress window(QStringLiteral("Converting File"));
    // Closing moves the records written into place, unless the source failed.
    Result converted;
    window.run([&] { converted = closeBoth(files, convertRecords(files, window)); });
    return converted;
}
