#include "conversionsteps.h"
#include "csvconversion.h"
#include "platform/modal.h"
#include "progresswindow.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
void ASSIGNRECORD(std::vector<KeyedFile::StoredField>& fields) {
    assignStored(fields);
}

void closeBoth() {
    ZEPHCSV.close();
    ZEPHIRA1.close();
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

void reportBadLine(long converted, bool replacing) {
    const QString outcome =
        replacing ? QStringLiteral("%1 was left as it was.").arg(ZEPHIRA1.name())
                  : QStringLiteral("the %1 records before it are in %2, but its keys were not "
                                   "built.")
                        .arg(converted)
                        .arg(ZEPHIRA1.name());
    QString text = QStringLiteral("%1 could not be read.\n%2.\n\nThe conversion stopped there: %3")
                       .arg(ZEPHCSV.name(), ZEPHCSV.file().problem().text(), outcome);
    const QString cuts = cutNote();
    if (!cuts.isEmpty())
        text += QStringLiteral("\n\n") + cuts;
    Modal::message(text, QStringLiteral("Invalid Line"), Modal::Icon::Exclamation, Modal::Ok,
                   Modal::Ok);
}

// Appends every line; false when it stopped at a failure.
bool convertRecords(ConversionProgress& window, bool replacing) {
    long COUNT = 0;
    // The values go from the file's bytes to the item file's without being decoded.
    std::vector<KeyedFile::StoredField> fields;
    for (;;) {
        ZEPHCSV.file().next(fields);
        if (errorCode() == ErrorCode::RecordNotAvailable)
            return COUNT > 0 || appendHeader();
        if (errorCode() == ErrorCode::InvalidDataFile && ZEPHCSV.file().problem().isSet()) {
            reportBadLine(COUNT, replacing);
            if (COUNT == 0)
                appendHeader();
            return false;
        }
        if (CHECKERROR())
            return false;
        // A first line with a title is an item (a spreadsheet's file): a fresh header
        // goes before it. An export's first line is its source's header.
        if (COUNT == 0 && !fields[ItemField::TITLE].text.empty() && !appendHeader())
            return false;
        ASSIGNRECORD(fields);
        ZEPHIRA1.file().appendStored(fields);
        if (CHECKERROR())
            return false;
        window.setCount(++COUNT);
    }
}

// Whether every line was converted and the keys built.
bool convert(ConversionProgress& window, bool replacing) {
    const bool complete = convertRecords(window, replacing);
    ZEPHCSV.flush();
    ZEPHIRA1.flush();
    if (CHECKERROR() || !complete)
        return false;
    ZEPHIRA1.buildKeys();
    return CHECKERROR() == 0;
}

// An existing file is replaced only by a whole one. A new one keeps what was appended
// before a failure, without its keys.
void finish(bool whole, bool replacing) {
    if (whole || !replacing) {
        ZEPHIRA1.file().replaceWithNew();
        if (CHECKERROR())
            whole = false;
    }
    const QString cuts = cutNote();
    closeBoth();
    if (whole && !cuts.isEmpty())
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
    TARGETNAME = conversionTargetName(SOURCENAME, QStringLiteral("TRV"));
    importFromCsv();
}

void importFromCsv() {
    IN.clear();
    CSV.clear();
    CSVFILE = SOURCENAME;
    ZEPH1FILE = TARGETNAME;
    ZEPHCSV.setName(CSVFILE);
    ZEPHIRA1.setName(ZEPH1FILE);

    ZEPHCSV.open(OpenMode::Standard);
    if (CHECKERROR())
        return closeBoth();
    ZEPHCSV.set();
    ReplacementLock targetLock;
    if (CHECKERROR() || !targetMayBeWritten(ZEPHIRA1.name(), ZEPHCSV.name(), targetLock))
        return closeBoth();
    // The new item file takes the lock itself.
    targetLock.release();
    // The new file is built beside the target and takes its name only at the end; until
    // then closing it drops it, and the file of that name stays as it was.
    const bool replacing = QFileInfo::exists(ZEPHIRA1.name());
    ZEPHIRA1.file().createReplacement();
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.open(OpenMode::Standard);
    if (CHECKERROR())
        return closeBoth();
    // Until its keys are built at the end, the new file says it is unfinished: one kept
    // after a failure opens as one whose keys must be rebuilt, never as a whole file.
    ZEPHIRA1.dropKeys();
    if (CHECKERROR())
        return closeBoth();
    ZEPHCSV.stream();
    if (CHECKERROR())
        return closeBoth();
    ZEPHIRA1.stream();
    if (CHECKERROR())
        return closeBoth();

    ConversionProgress window(QStringLiteral("Converting File from .CSV"));
    window.run([&] { finish(convert(window, replacing), replacing); });
}
