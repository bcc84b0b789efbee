#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/ui/beep.h"
#include "progresswindow.h"
#include "storage/checks.h"

namespace {
// The row read is carried to the line as it is: building both records would cost more.
void ASSIGNRECORD(Row& row) {
    assignRow(row);
}

void closeBoth() {
    ZEPHIRA1.close();
    // Moving the written file into place can fail too.
    ZEPHCSV.close();
    CHECKERROR();
}

void convertRecords(ConversionProgress& window) {
    long COUNT = 0;
    Row row;
    for (;;) {
        ZEPHIRA1.file().next(row);
        if (errorCode() == ErrorCode::RecordNotAvailable) {
            // A damaged source gives no file, as if it had been refused at the start.
            if (!ZEPHIRA1.file().pagesChecked()) {
                ZEPHCSV.file().abandon();
                CHECKERROR();
                return;
            }
            ZEPHIRA1.flush();
            if (CHECKERROR())
                return;
            ZEPHCSV.flush();
            CHECKERROR();
            return;
        }
        if (CHECKERROR())
            return;
        beep();
        ASSIGNRECORD(row);
        ZEPHCSV.file().append(row);
        if (CHECKERROR())
            return;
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
    TARGETNAME = conversionTargetName(SOURCENAME.trimmed(), QStringLiteral("CSV"));
    exportToCsv(OpenMode::Standard);
}

void exportToCsv(int sourceOpenMode) {
    IN.clear();
    CSV.clear();
    CSVFILE = TARGETNAME;
    ZEPH1FILE = SOURCENAME;
    ZEPHIRA1.setName(ZEPH1FILE.trimmed());
    ZEPHCSV.setName(CSVFILE.trimmed());

    // The pages are checked beside the conversion, on a thread of their own.
    ZEPHIRA1.openCheckingPagesLater(sourceOpenMode);
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.file().checkPagesInBackground();
    ZEPHIRA1.set();
    if (CHECKERROR() || !targetMayBeWritten(ZEPHCSV.name(), ZEPHIRA1.name()))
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
    // Records written before the source fails are kept: closing moves them into place.
    window.run([&] {
        convertRecords(window);
        closeBoth();
    });
}
