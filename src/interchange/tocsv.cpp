#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "platform/ui/beep.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
void closeBoth(ConversionFiles& files) {
    files.items.close();
    // Moving the written file into place can fail too.
    files.csv.close();
    tellError();
}

// A source that cannot be read to its end gives no file, as if it had been refused at the
// start: the file of the target's name stays as it was.
void refuseUnreadableSource(ConversionFiles& files, long readable) {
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
    Modal::message(QStringLiteral("Error: %1\n\n%2: %3 could be read. %4 was not written%5.")
                       .arg(errorTextWithReason(), what, count, target, kept),
                   QString(), Modal::Icon::None, Modal::Ok, Modal::Ok);
}

void convertRecords(ConversionFiles& files, ConversionProgress& window) {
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
            if (!files.items.file().pagesChecked()) {
                refuseUnreadableSource(files, COUNT);
                return;
            }
            files.items.flush();
            if (tellError())
                return;
            files.csv.flush();
            tellError();
            return;
        }
        if (errorCode() != ErrorCode::None) {
            ended();
            refuseUnreadableSource(files, COUNT);
            return;
        }
        assignStored(fields);
        files.csv.file().appendStored(fields);
        if (errorCode() != ErrorCode::None) {
            ended();
            tellError();
            return;
        }
        window.setCount(++COUNT);
    }
}
} // namespace

void convertToCsv() {
    const std::optional<QString> source = chooseSource(
        QStringLiteral("Select File to Convert to .CSV"), QStringLiteral("Mirelund|*.TRV|ALL|*.*"));
    if (!source)
        return;
    exportToCsv({*source, conversionTargetName(*source, QStringLiteral("CSV"))});
}

void exportToCsv(const CsvConversionOptions& options) {
    ConversionFiles files;
    files.items.setName(options.source);
    files.csv.setName(options.target);

    // The pages are checked beside the conversion, on a thread of their own.
    files.items.openCheckingPagesLater(options.sourceOpenMode);
    if (tellError())
        return closeBoth(files);
    files.items.file().checkPagesInBackground();
    files.items.set();
    // Held until the new file has the name: nobody opens the old one as an item file meanwhile.
    ReplacementLock targetLock;
    if (tellError() || !targetMayBeWritten(files.csv.name(), files.items.name(), targetLock))
        return closeBoth(files);
    files.csv.create();
    if (tellError())
        return closeBoth(files);
    files.csv.open(OpenMode::Standard);
    if (tellError())
        return closeBoth(files);
    files.items.stream();
    if (tellError())
        return closeBoth(files);
    files.csv.stream();
    if (tellError())
        return closeBoth(files);

    ConversionProgress window(QStringLiteral("Converting File"));
    // Closing moves the records written into place, unless the source failed.
    window.run([&] {
        convertRecords(files, window);
        closeBoth(files);
    });
}
