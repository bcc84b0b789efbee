/*
 * Reads a delimited file in chunks and gives one record at a time in the form an item file stores.
 * next() skips blank lines, readValues() splits the line into raw bytes kept in values_, and
 * convert() turns those into texts and numbers by the kind of column. The raw values are reused,
 * and stored texts are views into them, so a record's fields hold only until the next is read.
 * Once the end, a failed read or a malformed line is met, ended_ stops all further reading.
 */
#include "csvreader.h"

#include "platform/amount.h"
#include "platform/fixedtext.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr int chunkSize = 64 * 1024;
constexpr char ctrlZ = 0x1a;
// Longest UTF-8 form of a character; numbers are never longer than this many bytes.
constexpr int bytesPerCharacter = 4;
constexpr qsizetype numberLimit = 64;

// Takes an int because peek() gives bytes as 0 to 255, which leaves negative values free to mean
// that no byte is left.
bool endsValue(int c) {
    return c == ',' || c == '\r' || c == '\n' || c == ctrlZ || c < 0;
}

// The value as shown in a message: short, readable even when it is not text.
QString shown(const QByteArray& bytes) {
    QString s = QString::fromUtf8(bytes.left(40)).simplified();
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The common form of an amount, read without a text: an optional sign, up to 12 digits and
// up to two decimals, within the given digits. False for any other form, which the full
// reading of amounts then judges.
bool parsePlainAmount(QByteArrayView s, int digits, std::int64_t& hundredths) {
    qsizetype i = s.startsWith('-') || s.startsWith('+') ? 1 : 0;
    const bool negative = i == 1 && s[0] == '-';
    const auto digitsFrom = [&s](qsizetype from) {
        qsizetype n = from;
        while (n < s.size() && s[n] >= '0' && s[n] <= '9')
            ++n;
        return n - from;
    };
    const qsizetype whole = digitsFrom(i);
    qsizetype fraction = 0;
    if (i + whole < s.size() && s[i + whole] == '.')
        fraction = digitsFrom(i + whole + 1);
    const qsizetype used = i + whole + (i + whole < s.size() ? 1 + fraction : 0);
    if (used != s.size() || whole > 12 || fraction > 2 || whole + fraction == 0)
        return false;
    // With 12 digits at most, the value times 100 stays below 10^14 and cannot overflow.
    std::int64_t value = 0;
    for (qsizetype k = i; k < i + whole; ++k)
        value = value * 10 + (s[k] - '0');
    // Missing decimals count as 0, so "7.5" gives 50 cents and 750 hundredths.
    std::int64_t cents = 0;
    for (qsizetype k = 0; k < 2; ++k)
        cents = cents * 10 + (k < fraction ? s[i + whole + 1 + k] - '0' : 0);
    const Amount amount =
        Amount::fromHundredths(negative ? -(value * 100 + cents) : value * 100 + cents);
    // hundredths is left untouched on refusal; the caller then goes on to the full reading, which
    // words the message.
    if (!amount.fitsDigits(digits))
        return false;
    hundredths = amount.hundredths();
    return true;
}

// Optional sign and up to 18 digits; blanks around are allowed.
bool parseWhole(QByteArrayView s, std::int64_t& value) {
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == '-';
    if (!s.isEmpty() && (s[0] == '-' || s[0] == '+'))
        i = 1;
    // A sign alone is refused. 18 digits stay below 10^18, so the sum below fits 64 bits; the
    // range of the column is checked by convert(), which also trims the blanks.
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
    // Bytes of the form 10xxxxxx continue a character, so this goes back to the byte that starts
    // the last one, and a character of several bytes is dropped even if it was whole. The limit
    // allows for it: a width of 10 keeps 44 bytes, and the 40 or more left still hold at least 10
    // characters.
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

// One raw value per column is set up here and reused for all records. ConvertInitialBom keeps a
// byte-order mark at the start of a value as a character; the mark of the file itself is skipped
// by next().
CsvReader::CsvReader(QIODevice& device, const CsvColumns& columns)
    : device_(device), columns_(columns), values_(columns.size()),
      utf8_(QStringDecoder::Utf8,
            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless) {}

// Overwrites the buffer, so it may be called only when all of it has been taken. False means the
// end or a failure, told apart by readFailed_, which stays set so the device is not read again.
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
    // CR LF, LF alone and CR alone each count as one line. The caller has already seen that a line
    // end comes next.
    if (get() == '\r' && peek() == '\n')
        get();
    ++line_;
}

void CsvReader::store(RawValue& value, int c, qsizetype limit) {
    // Bytes past the limit are dropped but noted, so a huge value costs no more memory than its
    // column allows.
    if (value.bytes.size() < limit)
        value.bytes.append(char(c));
    else
        value.truncated = true;
}

// Inside quotes, the bytes up to the next quote of the buffer at once, with their line
// breaks counted as the reading of each byte counts them. A CR that ends the buffer is
// left for that reading, its LF being in the next piece.
void CsvReader::takeQuotedRun(RawValue& value, qsizetype limit) {
    // Stops in front of a quote or a held-back CR, which readValues() then takes as a single byte;
    // it goes round again only when the buffer is used up without either.
    for (;;) {
        if (at_ >= buffer_.size() && !fill())
            return;
        const char* begin = buffer_.constData() + at_;
        const qsizetype left = buffer_.size() - at_;
        const auto* quote = static_cast<const char*>(std::memchr(begin, '"', left));
        qsizetype n = quote ? quote - begin : left;
        if (!quote && begin[n - 1] == '\r')
            --n;
        if (n == 0)
            return;
        // Every LF counts, and a CR only when no LF follows it: "a\r\nb\rc\n" makes two and one,
        // three lines in all.
        line_ += std::count(begin, begin + n, '\n');
        for (const char* cr = begin;
             (cr = static_cast<const char*>(std::memchr(cr, '\r', begin + n - cr))) != nullptr;
             ++cr)
            if (cr + 1 == begin + n || cr[1] != '\n')
                ++line_;
        // The whole run is passed over even when only part of it, or nothing, still fits under the
        // limit.
        const qsizetype room = std::max<qsizetype>(limit - value.bytes.size(), 0);
        value.bytes.append(begin, std::min(n, room));
        value.truncated = value.truncated || n > room;
        at_ += n;
        if (quote || at_ < buffer_.size())
            return;
    }
}

CsvReader::Result CsvReader::malformed(long line, int column, const QString& reason) {
    // A file that is not text is told as such, whatever else went wrong with it.
    QString text;
    // count_ already includes the value being read, so that one is tested too. Numbers are tested
    // like texts, and the first value that fails takes the place of the given reason.
    for (int i = 0; i < count_; ++i) {
        if (!decodeText(values_[i], text)) {
            problem_ = {values_[i].line, i + 1, QStringLiteral("the file is not UTF-8 text here")};
            ended_ = true;
            return Malformed;
        }
    }
    problem_ = {line, column, reason};
    ended_ = true;
    // An unclosed quote or a missing value may just be where the device gave out, so the failed
    // read is told instead.
    return readFailed_ ? ReadFailed : Malformed;
}

CsvReader::Result CsvReader::next(Row& row) {
    // The texts in fields_ are views into the reader's own bytes; decoding them below gives the
    // row its own copies.
    const Result result = next(fields_);
    if (result != Record)
        return result;
    // The stored texts are whole UTF-8: a byte-order mark left at the start is a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    row.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].kind == CsvColumn::Text)
            row[i] = QString(utf8.decode(QByteArrayView(fields_[i].text)));
        else
            row[i] = fields_[i].number;
    }
    return Record;
}

CsvReader::Result CsvReader::next(std::vector<KeyedFile::StoredField>& fields) {
    // After a malformed line the next call gives End rather than trying the line after it.
    if (ended_)
        return readFailed_ ? ReadFailed : End;
    if (atStart_) {
        atStart_ = false;
        // peek() has to come first, as it fills the buffer that the three bytes are compared in.
        if (peek() == 0xef && buffer_.mid(at_, 3) == "\xef\xbb\xbf")
            at_ += 3;
    }
    for (int c = peek();; c = peek()) {
        // A Ctrl-Z ends the file even if bytes follow it. One in the middle of a line ends that
        // record first, and the next call then stops here.
        if (c == end || c == ctrlZ) {
            ended_ = true;
            return readFailed_ ? ReadFailed : End;
        }
        // Blank lines are counted but give no record, not even in a file of one column.
        if (c != '\r' && c != '\n')
            break;
        takeLineEnd();
    }
    count_ = 0;
    const Result read = readValues();
    if (read != Record)
        return read;
    // The last value may be cut short where the device failed, so the record is not handed out
    // although it could be split.
    if (readFailed_) {
        ended_ = true;
        return ReadFailed;
    }
    // The problem points at the first missing value: a line with 3 of 5 values is reported at
    // column 4.
    if (count_ < int(columns_.size()))
        return malformed(
            values_[count_ - 1].line, count_ + 1,
            QStringLiteral("the line ends after value %1 of %2").arg(count_).arg(columns_.size()));
    return convert(fields);
}

// Each pass reads one value and goes on only after a comma, so a comma at the end of a line
// announces one more, empty value.
CsvReader::Result CsvReader::readValues() {
    for (;;) {
        if (count_ == int(columns_.size()))
            return malformed(line_, count_ + 1,
                             QStringLiteral("the line has more than %1 values").arg(count_));
        RawValue& value = values_[count_++];
        value.bytes.clear();
        value.truncated = false;
        // Kept for messages: a quoted text may run over several lines, and the problem is reported
        // where it starts.
        value.line = line_;
        const CsvColumn& column = columns_[count_ - 1];
        // Room for one character more than the width lets a text that is too long be noticed. A
        // number of more than 64 bytes is marked as truncated and refused by convert().
        const qsizetype limit = column.kind == CsvColumn::Text
                                    ? qsizetype(column.width + 1) * bytesPerCharacter
                                    : numberLimit;
        int c = peek();
        if (c == '"') {
            get();
            for (;;) {
                takeQuotedRun(value, limit);
                c = get();
                if (c == end)
                    return malformed(value.line, count_,
                                     QStringLiteral("the quoted text is not closed"));
                // A doubled quote stands for one: the second is skipped and the first stored, so
                // "a""b" gives a"b. A quote with anything else after it closes the text.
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
            // Without an opening quote, a quote further on is an ordinary character. The end is
            // looked at with peek() and left in place for the tests below.
            while (!endsValue(c = peek()))
                store(value, get(), limit);
        }
        if (c != ',')
            break;
        get();
    }
    // A last line without a line end is a full record too.
    if (peek() == '\r' || peek() == '\n')
        takeLineEnd();
    return Record;
}

bool CsvReader::decodeText(const RawValue& value, QString& text) {
    const QByteArray bytes = value.truncated ? toCharacterBoundary(value.bytes) : value.bytes;
    // A zero byte is valid UTF-8, yet it is taken as a sign that the file is not text.
    if (bytes.contains('\0'))
        return false;
    // Clears an error left by an earlier value, which would otherwise spoil this one.
    utf8_.resetState();
    text = utf8_.decode(bytes);
    return !utf8_.hasError();
}

void CsvReader::noteCut(const RawValue& value, int column) {
    // Every cut is counted, but only the place of the first is kept.
    if (cutTexts_++ == 0)
        firstCut_ = {value.line, column,
                     QStringLiteral("the text is longer than %1 characters")
                         .arg(columns_[column - 1].width)};
}

// The text as the file stores it; false when it is not UTF-8. Plain ASCII is taken as its
// bytes stand: one character a byte.
bool CsvReader::storeText(RawValue& value, int column, std::string_view& text) {
    const qsizetype width = columns_[column - 1].width;
    const QByteArray& bytes = value.bytes;
    // A zero byte fails the test c > 0 and so goes on to decodeText(), which refuses it.
    const bool ascii =
        !value.truncated && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; });
    if (ascii) {
        qsizetype n = bytes.size();
        if (n > width) {
            noteCut(value, column);
            n = width;
        }
        // Blanks go after the cut: "abc  " in a width of 4 is noted as cut, becomes "abc " and is
        // stored as "abc".
        while (n > 0 && bytes[n - 1] == ' ')
            --n;
        text = std::string_view(bytes.constData(), n);
        return true;
    }
    QString decoded;
    if (!decodeText(value, decoded))
        return false;
    if (value.truncated || decoded.size() > width)
        noteCut(value, column);
    // The view handed out needs bytes that outlive this call, so they are kept in the raw value
    // rather than in a local.
    value.stored =
        FixedText<1>::trimTrailingView(QStringView(decoded).left(fittedTextLength(decoded, width)))
            .toUtf8();
    text = std::string_view(value.stored.constData(), value.stored.size());
    return true;
}

CsvReader::Result CsvReader::convert(std::vector<KeyedFile::StoredField>& fields) {
    fields.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const CsvColumn& column = columns_[i];
        RawValue& value = values_[i];
        const int at = int(i) + 1;
        KeyedFile::StoredField& field = fields[i];
        // The caller's fields are reused, so the last record's value is cleared first; an empty
        // number leaves the field in this fresh state.
        field = {};
        if (column.kind == CsvColumn::Text) {
            if (!storeText(value, at, field.text))
                return malformed(value.line, at, QStringLiteral("the file is not UTF-8 text here"));
            continue;
        }
        const QByteArrayView bytes = QByteArrayView(value.bytes).trimmed();
        if (bytes.isEmpty())
            continue;
        if (column.kind == CsvColumn::Amount) {
            // The short way spares building a text; what it turns down goes through
            // Amount::parse(), which also knows currency signs and grouping.
            if (!value.truncated && parsePlainAmount(bytes, column.width, field.number))
                continue;
            const std::optional<Amount> amount =
                value.truncated ? std::nullopt : Amount::parse(QString::fromLatin1(value.bytes));
            static const QRegularExpression plainNumber(
                QStringLiteral("^\\s*[-+]?\\d+(\\.\\d{0,2})?\\s*$"));
            if (amount && amount->fitsDigits(column.width)) {
                field.number = amount->hundredths();
                continue;
            }
            // Chooses the message: a number read but too large for the column, or one with too
            // many digits for parse(), is told as too long, while "1.234" with its three decimals
            // is not an amount.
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
        // More than 18 digits also end up here, so such a number is told as not whole rather than
        // out of range.
        if (value.truncated || !parseWhole(bytes, number))
            return malformed(value.line, at,
                             QStringLiteral("%1 is not a whole number").arg(shown(value.bytes)));
        // A byte column takes 0 to 255, so 256 and -1 are refused; the other kind takes what 32
        // signed bits hold.
        const bool fits = column.kind == CsvColumn::Byte
                              ? number >= 0 && number <= 255
                              : number >= std::numeric_limits<std::int32_t>::min() &&
                                    number <= std::numeric_limits<std::int32_t>::max();
        if (!fits)
            return malformed(value.line, at,
                             QStringLiteral("%1 is out of range").arg(shown(value.bytes)));
        field.number = number;
    }
    return Record;
}
