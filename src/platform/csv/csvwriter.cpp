#include "csvwriter.h"

#include "platform/amount.h"
#include "platform/fixedtext.h"

namespace {
void appendText(QByteArray& line, const QString& text) {
    const QByteArray bytes = FixedText<1>::trimTrailingView(text).toUtf8();
    line.append('"');
    if (bytes.contains('"'))
        line.append(QByteArray(bytes).replace('"', "\"\""));
    else
        line.append(bytes);
    line.append('"');
}
} // namespace

QByteArray csvLine(const Row& row, const CsvColumns& columns) {
    QByteArray line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line.append(',');
        const FieldValue value = i < row.size() ? row[i] : FieldValue{};
        const auto* text = std::get_if<QString>(&value);
        const auto* number = std::get_if<std::int64_t>(&value);
        switch (columns[i].kind) {
        case CsvColumn::Text:
            appendText(line, text ? *text : QString());
            break;
        case CsvColumn::Amount:
            line.append(Amount::fromHundredths(number ? *number : 0).toPlainText().toLatin1());
            break;
        case CsvColumn::Byte:
        case CsvColumn::Long:
            line.append(QByteArray::number(qlonglong(number ? *number : 0)));
            break;
        }
    }
    line.append("\r\n");
    return line;
}
