/*
 * Turns one record into one line of comma-separated text, from decoded row values in csvLine or
 * from a stored record's bytes and numbers in appendStoredCsvLine. Both go by the columns rather
 * than by the values, so a line has one value per declared column: a missing one becomes an empty
 * quoted text or a zero, and a surplus one is dropped. Only the stored route cuts texts to the
 * column's width. It appends to the caller's array, so one buffer can collect many records.
 */
#include "csvwriter.h"

#include "platform/fixedtext.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>

namespace {
void appendQuoted(QByteArray& line, std::string_view bytes) {
    line.append('"');
    for (;;) {
        const auto quote = bytes.find('"');
        // Without a further quote, find gives npos, the largest size there is, so min takes the
        // rest of the bytes. The text a"b comes out as "a""b".
        line.append(bytes.data(), qsizetype(std::min(quote, bytes.size())));
        if (quote == std::string_view::npos)
            break;
        line.append("\"\"", 2);
        bytes.remove_prefix(quote + 1);
    }
    line.append('"');
}

void appendText(QByteArray& line, const QString& text) {
    const QByteArray bytes = FixedText<1>::trimTrailingView(text).toUtf8();
    appendQuoted(line, std::string_view(bytes.constData(), bytes.size()));
}

// A stored text as a record holds it: decoded as the file is read, cut to width and without
// trailing blanks. Plain ASCII is one character a byte and needs no decoding.
void appendStoredText(QByteArray& line, std::string_view bytes, int width) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) {
        // The cut comes before the trimming, so blanks that the cut leaves at the end go too: "ab
        // cd" at width 4 becomes "ab".
        std::size_t n = std::min(bytes.size(), std::size_t(width));
        while (n > 0 && bytes[n - 1] == ' ')
            --n;
        appendQuoted(line, bytes.substr(0, n));
        return;
    }
    // Keeps a leading byte-order mark as a character of the text, where the decoder would drop it
    // by default; it then counts towards the width.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(QByteArrayView(bytes));
    appendText(line, QStringView(text).left(fittedTextLength(text, width)).toString());
}

void appendNumber(QByteArray& line, std::int64_t number) {
    // The longest 64-bit number takes 20 characters with its sign, so the conversion can't run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line.append(digits, end - digits);
}

// As Amount::toPlainText() writes it: "1234.50", "-20.00".
void appendAmount(QByteArray& line, std::int64_t hundredths) {
    // Negated as unsigned, because the lowest 64-bit number has no positive counterpart in the
    // signed type.
    const std::uint64_t magnitude =
        hundredths < 0 ? 0 - std::uint64_t(hundredths) : std::uint64_t(hundredths);
    // The sign is written apart from the digits, as the whole part may be zero: -5 gives "-0.05".
    if (hundredths < 0)
        line.append('-');
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr;
    line.append(digits, end - digits);
    const char cents[3] = {'.', char('0' + magnitude % 100 / 10), char('0' + magnitude % 10)};
    line.append(cents, 3);
}
} // namespace

QByteArray csvLine(const Row& row, const CsvColumns& columns) {
    QByteArray line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line.append(',');
        const FieldValue value = i < row.size() ? row[i] : FieldValue{};
        // A value of the other type gives a null pointer here and is written like a missing one.
        const auto* text = std::get_if<QString>(&value);
        const auto* number = std::get_if<std::int64_t>(&value);
        switch (columns[i].kind) {
        case CsvColumn::Text:
            appendText(line, text ? *text : QString());
            break;
        case CsvColumn::Amount:
            appendAmount(line, number ? *number : 0);
            break;
        case CsvColumn::Byte:
        case CsvColumn::Long:
            appendNumber(line, number ? *number : 0);
            break;
        }
    }
    line.append("\r\n");
    return line;
}

void appendStoredCsvLine(QByteArray& line, const std::vector<KeyedFile::StoredField>& fields,
                         const CsvColumns& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line.append(',');
        const KeyedFile::StoredField field =
            i < fields.size() ? fields[i] : KeyedFile::StoredField{};
        switch (columns[i].kind) {
        case CsvColumn::Text:
            appendStoredText(line, field.text, columns[i].width);
            break;
        case CsvColumn::Amount:
            appendAmount(line, field.number);
            break;
        case CsvColumn::Byte:
            // Keeps the low eight bits, read as unsigned: 300 is written as 44 and -1 as 255.
            appendNumber(line, std::uint8_t(field.number));
            break;
        case CsvColumn::Long:
            appendNumber(line, std::int32_t(field.number));
            break;
        }
    }
    line.append("\r\n", 2);
}
