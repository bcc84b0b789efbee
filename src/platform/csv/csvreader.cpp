#include "csvreader.h"

#include "platform/amount.h"

#include <QIODevice>
#include <QRegularExpression>

#include <limits>

namespace {
constexpr int chunkSize = 64 * 1024;
constexpr char ctrlZ = 0x1a;
// Longest UTF-8 form of a character; numbers are never longer than this many bytes.
constexpr int bytesPerCharacter = 4;
constexpr qsizetype numberLimit = 64;

bool endsValue(int c) {
    return c == ',' || c == '\r' || c == '\n' || c == ctrlZ || c < 0;
}

// The value as shown in a message: short, readable even when it is not text.
QString shown(const QByteArray& bytes) {
    QString s = QString::fromUtf8(bytes.left(40)).simplified();
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Optional sign and up to 18 digits; blanks around are allowed.
bool parseWhole(const QByteArray& raw, std::int64_t& value) {
    const QByteArray s = raw.trimmed();
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == '-';
    if (!s.isEmpty() && (s[0] == '-' || s[0] == '+'))
        i = 1;
    if (i == s.size() || s.size() - i > 18)
        return false;
    value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    if (negative)
        value = -value;
    return true;
}

// A cut taken at a byte limit may end inside a character: drop that character.
QByteArray toCharacterBoundary(QByteArray bytes) {
    qsizetype n = bytes.size();
    while (n > 0 && (uchar(bytes[n - 1]) & 0xc0) == 0x80)
        --n;
    if (n > 0 && uchar(bytes[n - 1]) >= 0xc0)
        --n;
    bytes.truncate(n);
    return bytes;
}
} // namespace

QString CsvProblem::text() const {
    return QStringLiteral("Line %1, column %2: %3").arg(line).arg(column).arg(reason);
}

CsvReader::CsvReader(QIODevice& device, const CsvColumns& columns)
    : device_(device), columns_(columns), values_(columns.size()),
      utf8_(QStringDecoder::Utf8,
            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless) {}

bool CsvReader::fill() {
    if (readFailed_)
        return false;
    buffer_.resize(chunkSize);
    const qint64 n = device_.read(buffer_.data(), chunkSize);
    if (n < 0)
        readFailed_ = true;
    buffer_.resize(n > 0 ? qsizetype(n) : 0);
    at_ = 0;
    return n > 0;
}

int CsvReader::peek() {
    if (at_ >= buffer_.size() && !fill())
        return end;
    return uchar(buffer_[at_]);
}

int CsvReader::get() {
    const int c = peek();
    if (c != end)
        ++at_;
    return c;
}

void CsvReader::takeLineEnd() {
    if (get() == '\r' && peek() == '\n')
        get();
    ++line_;
}

void CsvReader::store(RawValue& value, int c, qsizetype limit) {
    if (value.bytes.size() < limit)
        value.bytes.append(char(c));
    else
        value.truncated = true;
}

CsvReader::Result CsvReader::malformed(long line, int column, const QString& reason) {
    // A file that is not text is told as such, whatever else went wrong with it.
    QString text;
    for (int i = 0; i < count_; ++i) {
        if (!decodeText(values_[i], text)) {
            problem_ = {values_[i].line, i + 1, QStringLiteral("the file is not UTF-8 text here")};
            ended_ = true;
            return Malformed;
        }
    }
    problem_ = {line, column, reason};
    ended_ = true;
    return readFailed_ ? ReadFailed : Malformed;
}

CsvReader::Result CsvReader::next(Row& row) {
    if (ended_)
        return readFailed_ ? ReadFailed : End;
    if (atStart_) {
        atStart_ = false;
        if (peek() == 0xef && buffer_.mid(at_, 3) == "\xef\xbb\xbf")
            at_ += 3;
    }
    for (int c = peek();; c = peek()) {
        if (c == end || c == ctrlZ) {
            ended_ = true;
            return readFailed_ ? ReadFailed : End;
        }
        if (c != '\r' && c != '\n')
            break;
        takeLineEnd();
    }
    count_ = 0;
    const Result read = readValues();
    if (read != Record)
        return read;
    if (readFailed_) {
        ended_ = true;
        return ReadFailed;
    }
    if (count_ < int(columns_.size()))
        return malformed(
            values_[count_ - 1].line, count_ + 1,
            QStringLiteral("the line ends after value %1 of %2").arg(count_).arg(columns_.size()));
    return convert(row);
}

CsvReader::Result CsvReader::readValues() {
    for (;;) {
        if (count_ == int(columns_.size()))
            return malformed(line_, count_ + 1,
                             QStringLiteral("the line has more than %1 values").arg(count_));
        RawValue& value = values_[count_++];
        value.bytes.clear();
        value.truncated = false;
        value.line = line_;
        const CsvColumn& column = columns_[count_ - 1];
        const qsizetype limit = column.kind == CsvColumn::Text
                                    ? qsizetype(column.width + 1) * bytesPerCharacter
                                    : numberLimit;
        int c = peek();
        if (c == '"') {
            get();
            for (;;) {
                c = get();
                if (c == end)
                    return malformed(value.line, count_,
                                     QStringLiteral("the quoted text is not closed"));
                if (c == '"') {
                    if (peek() != '"')
                        break;
                    get();
                } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
                    ++line_;
                }
                store(value, c, limit);
            }
            c = peek();
            if (!endsValue(c))
                return malformed(line_, count_,
                                 QStringLiteral("a quote inside a quoted text must be doubled"));
        } else {
            while (!endsValue(c = peek()))
                store(value, get(), limit);
        }
        if (c != ',')
            break;
        get();
    }
    if (peek() == '\r' || peek() == '\n')
        takeLineEnd();
    return Record;
}

bool CsvReader::decodeText(const RawValue& value, QString& text) {
    const QByteArray bytes = value.truncated ? toCharacterBoundary(value.bytes) : value.bytes;
    if (bytes.contains('\0'))
        return false;
    utf8_.resetState();
    text = utf8_.decode(bytes);
    return !utf8_.hasError();
}

CsvReader::Result CsvReader::convert(Row& row) {
    row.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const CsvColumn& column = columns_[i];
        const RawValue& value = values_[i];
        const int at = int(i) + 1;
        if (column.kind == CsvColumn::Text) {
            QString text;
            if (!decodeText(value, text))
                return malformed(value.line, at, QStringLiteral("the file is not UTF-8 text here"));
            if (value.truncated || text.size() > column.width) {
                if (cutTexts_++ == 0)
                    firstCut_ = {
                        value.line, at,
                        QStringLiteral("the text is longer than %1 characters").arg(column.width)};
            }
            row[i] = std::move(text);
            continue;
        }
        if (value.bytes.trimmed().isEmpty()) {
            row[i] = std::int64_t(0);
            continue;
        }
        if (column.kind == CsvColumn::Amount) {
            const std::optional<Amount> amount =
                value.truncated ? std::nullopt : Amount::parse(QString::fromLatin1(value.bytes));
            static const QRegularExpression plainNumber(
                QStringLiteral("^\\s*[-+]?\\d+(\\.\\d{0,2})?\\s*$"));
            if (amount && amount->fitsDigits(column.width)) {
                row[i] = amount->hundredths();
                continue;
            }
            const bool tooLong =
                amount || plainNumber.match(QString::fromLatin1(value.bytes)).hasMatch();
            return malformed(value.line, at,
                             tooLong
                                 ? QStringLiteral("%1 has more than %2 digits")
                                       .arg(shown(value.bytes))
                                       .arg(column.width)
                                 : QStringLiteral("%1 is not an amount").arg(shown(value.bytes)));
        }
        std::int64_t number = 0;
        if (value.truncated || !parseWhole(value.bytes, number))
            return malformed(value.line, at,
                             QStringLiteral("%1 is not a whole number").arg(shown(value.bytes)));
        const bool fits = column.kind == CsvColumn::Byte
                              ? number >= 0 && number <= 255
                              : number >= std::numeric_limits<std::int32_t>::min() &&
                                    number <= std::numeric_limits<std::int32_t>::max();
        if (!fits)
            return malformed(value.line, at,
                             QStringLiteral("%1 is out of range").arg(shown(value.bytes)));
        row[i] = number;
    }
    return Record;
}
