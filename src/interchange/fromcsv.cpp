#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFile>

namespace {
void ASSIGNRECORD() {
    assignRecord(IN, CSV);
}

void closeBoth() {
    ZEPHCSV.close();
    ZEPHIRA1.close();
}

// Nothing was converted yet: the new file goes, rather than open later as a whole,
// empty one.
void removeTarget() {
    closeBoth();
    QFile::remove(ZEPHIRA1.name());
    QFile::remove(ZEPHIRA1.name() + QStringLiteral("-journal"));
}

// Every item file begins with a header record.
bool appendHeader() {
    clearToHeader(IN);
    ZEPHIRA1.append();
    return CHECKERROR() == 0;
}

QString cutNote() {
    const long cuts = ZEPHCSV.file().cutTexts();
    if (cuts == 0)
        return {};
    const CsvProblem first = ZEPHCSV.file().firstCut();
    const QString where = QStringLiteral("line %1, column %2").arg(first.line).arg(first.column);
    if (cuts == 1)
        return QStringLiteral("A text was longer than its column and was cut to fit: %1.")
            .arg(where);
    return QStringLiteral("%1 texts were longer than their columns and were cut to fit, the first "
                          "at %2.")
        .arg(cuts)
        .arg(where);
}

void reportBadLine(long converted) {
    QString text = QStringLiteral("%1 could not be read.\n%2.\n\nThe conversion stopped there: "
                                  "the %3 records before it are in %4, but its keys were not "
                                  "built.")
                       .arg(ZEPHCSV.name(), ZEPHCSV.file().problem().text())
                       .arg(converted)
                       .arg(ZEPHIRA1.name());
    const QString cuts = cutNote();
    if (!cuts.isEmpty())
        text += QStringLiteral("\n\n") + cuts;
    Modal::message(text, QStringLiteral("Invalid Line"), Modal::Icon::Exclamation, Modal::Ok,
                   Modal::Ok);
}

// Appends every line; false when it stopped at a failure.
bool convertRecords(ConversionProgress& window) {
    long COUNT = 0;
    for (;;) {
        ZEPHCSV.next();
        if (errorCode() == ErrorCode::RecordNotAvailable)
            return COUNT > 0 || appendHeader();
        if (errorCode() == ErrorCode::InvalidDataFile && ZEPHCSV.file().problem().isSet()) {
            reportBadLine(COUNT);
            if (COUNT == 0)
                appendHeader();
            return false;
        }
        if (CHECKERROR())
            return false;
        // A first line with a title is an item (a spreadsheet's file): a fresh header
        // goes before it. An export's first line is its source's header.
        if (COUNT == 0 && !CSV.TITLE.isBlank() && !appendHeader())
            return false;
        ASSIGNRECORD();
        ZEPHIRA1.append();
        if (CHECKERROR())
            return false;
        window.setCount(++COUNT);
    }
}

void convert(ConversionProgress& window) {
    const bool complete = convertRecords(window);
    // What was appended stays, also after a failure.
    ZEPHCSV.flush();
    ZEPHIRA1.flush();
    if (CHECKERROR() || !complete)
        return;
    ZEPHIRA1.buildKeys();
    if (CHECKERROR())
        return;
    const QString cuts = cutNote();
    if (!cuts.isEmpty())
        Modal::message(cuts, QStringLiteral("Texts Cut"), Modal::Icon::Exclamation, Modal::Ok,
                       Modal::Ok);
}
} // namespace

void FROMCSV() {
    IN.clear();
    CSV.clear();
    if (!chooseSource(QStringLiteral("Select File to Convert from .CSV."),
                      QStringLiteral("Comma-Delimited|*.CSV|ALL|*.*")))
        return;
    TARGETNAME = conversionTargetName(SOURCENAME.trimmed(), QStringLiteral("TRV"));
    importFromCsv();
}

void importFromCsv() {
    IN.clear();
    CSV.clear();
    CSVFILE = SOURCENAME;
    ZEPH1FILE = TARGETNAME;
    ZEPHCSV.setName(CSVFILE.trimmed());
    ZEPHIRA1.setName(ZEPH1FILE.trimmed());

    ZEPHCSV.open(OpenMode::Standard);
    if (CHECKERROR())
        return closeBoth();
    ZEPHCSV.set();
    if (CHECKERROR() || !targetMayBeWritten(ZEPHIRA1.name(), ZEPHCSV.name()))
        return closeBoth();
    ZEPHIRA1.create();
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.open(OpenMode::Standard);
    if (CHECKERROR())
        return removeTarget();
    // Until its keys are built at the end, the new file says it is unfinished, also
    // after a crash: it opens as one whose keys must be rebuilt, never as a whole file.
    ZEPHIRA1.dropKeys();
    if (CHECKERROR())
        return removeTarget();
    ZEPHCSV.stream();
    if (CHECKERROR())
        return removeTarget();
    ZEPHIRA1.stream();
    if (CHECKERROR())
        return removeTarget();

    ConversionProgress window(QStringLiteral("Converting File from .CSV"));
    window.run([&] {
        convert(window);
        closeBoth();
    });
}
