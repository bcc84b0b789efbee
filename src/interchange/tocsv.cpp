#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "platform/ui/beep.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
// The fields read are carried to the line as the file stores them: building both records,
// or only decoding the texts, would cost more than the rest of the conversion.
void ASSIGNRECORD(std::vector<KeyedFile::StoredField>& fields) {
    assignStored(fields);
}

void closeBoth() {
    ZEPHIRA1.close();
    // Moving the written file into place can fail too.
    ZEPHCSV.close();
    CHECKERROR();
}

// A source that cannot be read to its end gives no file, as if it had been refused at the
// start: the file of the target's name stays as it was.
void refuseUnreadableSource(long readable) {
    ZEPHCSV.file().abandon();
    const QString source = ZEPHIRA1.name();
    const QString target = ZEPHCSV.name();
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

void convertRecords(ConversionProgress& window) {
    long COUNT = 0;
    std::vector<KeyedFile::StoredField> fields;
    // One beep tells the conversion ended, having converted what it could; one per record
    // would keep the sound going for the whole run.
    const auto ended = [&COUNT] {
        if (COUNT > 0)
            beep();
    };
    for (;;) {
        ZEPHIRA1.file().nextStored(fields);
        if (errorCode() == ErrorCode::RecordNotAvailable) {
            ended();
            if (!ZEPHIRA1.file().pagesChecked()) {
                refuseUnreadableSource(COUNT);
                return;
            }
            ZEPHIRA1.flush();
            if (CHECKERROR())
                return;
            ZEPHCSV.flush();
            CHECKERROR();
            return;
        }
        if (errorCode() != ErrorCode::None) {
            ended();
            refuseUnreadableSource(COUNT);
            return;
        }
        ASSIGNRECORD(fields);
        ZEPHCSV.file().appendStored(fields);
        if (errorCode() != ErrorCode::None) {
            ended();
            CHECKERROR();
            return;
        }
        window.setCount(++COUNT);
    }
}
} // namespace

void TOCSV() {
    IN.clear();
    CSV.clear();
    if (!chooseSource(QStringLiteral("Select File to Convert to .CSV"),
                      QStringLiteral("Mirelund|*.TRV|ALL|*.*")))
        return;
    TARGETNAME = conversionTargetName(SOURCENAME, QStringLiteral("CSV"));
    exportToCsv(OpenMode::Standard);
}

void exportToCsv(int sourceOpenMode) {
    IN.clear();
    CSV.clear();
    CSVFILE = TARGETNAME;
    ZEPH1FILE = SOURCENAME;
    ZEPHIRA1.setName(ZEPH1FILE);
    ZEPHCSV.setName(CSVFILE);

    // The pages are checked beside the conversion, on a thread of their own.
    ZEPHIRA1.openCheckingPagesLater(sourceOpenMode);
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.file().checkPagesInBackground();
    ZEPHIRA1.set();
    // Held until the new file has the name: nobody opens the old one as an item file meanwhile.
    ReplacementLock targetLock;
    if (CHECKERROR() || !targetMayBeWritten(ZEPHCSV.name(), ZEPHIRA1.name(), targetLock))
        return closeBoth();
    ZEPHCSV.create();
    if (CHECKERROR())
        return closeBoth();
    ZEPHCSV.open(OpenMode::Standard);
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.stream();
    if (CHECKERROR())
        return closeBoth();
    ZEPHCSV.stream();
    if (CHECKERROR())
        return closeBoth();

    ConversionProgress window(QStringLiteral("Converting File"));
    // Closing moves the records written into place, unless the source failed.
    window.run([&] {
        convertRecords(window);
        closeBoth();
    });
}
