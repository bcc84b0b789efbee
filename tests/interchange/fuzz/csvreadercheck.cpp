/*
 * Reads bytes with the item columns and returns the first rule found broken, or an empty text.
 * Each record passes typeProblem first and then rereadProblem, which writes it out and reads that
 * line with a second reader. A malformed line is an accepted outcome, provided it names its place
 * and the reader then reports the end. The corpus test and the fuzzer share this check.
 */
#include "csvreadercheck.h"

#include "interchange/itemcsvfile.h"
#include "platform/csv/csvreader.h"
#include "platform/csv/csvwriter.h"
#include "platform/fixedtext.h"

#include <QBuffer>

#include <limits>

namespace {
// std::get_if gives null when the value holds another type, so each null test catches a wrong type
// and also guards the dereference after it.
QString typeProblem(const Row& row, const CsvColumns& columns) {
    if (row.size() != columns.size())
        return QStringLiteral("a record of %1 values").arg(row.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto* text = std::get_if<QString>(&row[i]);
        const auto* number = std::get_if<std::int64_t>(&row[i]);
        switch (columns[i].kind) {
        case CsvColumn::Text:
            if (!text || text->contains(QChar(0)))
                return QStringLiteral("column %1 is no text").arg(i + 1);
            break;
        case CsvColumn::Amount:
            // Amounts are held in hundredths, so the largest of nine digits, 999999999, is
            // 9999999.99.
            if (!number || *number <= -1'000'000'000 || *number >= 1'000'000'000)
                return QStringLiteral("column %1 is no 9-digit amount").arg(i + 1);
            break;
        case CsvColumn::Byte:
            if (!number || *number < 0 || *number > 255)
                return QStringLiteral("column %1 is no byte").arg(i + 1);
            break;
        case CsvColumn::Long:
            if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
                *number > std::numeric_limits<std::int32_t>::max())
                return QStringLiteral("column %1 is no long").arg(i + 1);
            break;
        }
    }
    return {};
}

// Written texts lose their trailing blanks, as stored texts do.
Row asWritten(Row row) {
    for (FieldValue& value : row)
        if (auto* text = std::get_if<QString>(&value))
            *text = withoutTrailingBlanks(*text);
    return row;
}

QString rereadProblem(const Row& row, const CsvColumns& columns) {
    // QBuffer keeps a pointer to this array, which must outlive the reader.
    QByteArray line = csvLine(row, columns);
    QBuffer buffer(&line);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, columns);
    Row again;
    if (reader.next(again) != CsvReader::Record)
        return QStringLiteral("a written record does not read back: ") + reader.problem().text();
    // Both sides lose their trailing blanks, since the first reading may hold blanks that writing
    // drops.
    if (asWritten(again) != asWritten(row))
        return QStringLiteral("a written record reads back changed");
    // A line break inside a quoted text must not split the record in two.
    if (reader.next(again) != CsvReader::End)
        return QStringLiteral("a written record reads back as more than one");
    return {};
}
} // namespace

QString checkCsvReader(const QByteArray& data) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const CsvColumns& columns = itemCsvColumns();
    CsvReader reader(buffer, columns);
    // Every record takes at least one byte, so the reading ends within this many.
    for (qsizetype records = 0; records <= bytes.size() + 1; ++records) {
        Row row;
        switch (reader.next(row)) {
        case CsvReader::Record:
            break;
        case CsvReader::End:
            return {};
        case CsvReader::Malformed:
            // One column past the last is a valid place: with 31 columns, a line with too many
            // values is reported at column 32.
            if (!reader.problem().isSet() || reader.problem().column < 1 ||
                reader.problem().column > int(columns.size()) + 1)
                return QStringLiteral("a malformed line without its place");
            return reader.next(row) == CsvReader::End
                       ? QString()
                       : QStringLiteral("reading goes on after a malformed line");
        case CsvReader::ReadFailed:
            return QStringLiteral("a buffer that could not be read");
        }
        // The types come first, so that csvLine is given rows of the right length and kinds.
        const QString problem = typeProblem(row, columns);
        if (!problem.isEmpty())
            return problem;
        const QString reread = rereadProblem(row, columns);
        if (!reread.isEmpty())
            return reread;
    }
    return QStringLiteral("reading does not end");
}
