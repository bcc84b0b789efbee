/*
 * Splits a byte stream into rows of text values, holding one chunk at a time. The first next()
 * loads a chunk, refuses UTF-16 and picks the separator; then, as in later calls, it skips line
 * breaks and gathers values until the row ends. Single bytes pass through peek() and get(), longer
 * runs are copied straight from buffer_, and both advance the same at_. Wherever a line break is
 * consumed line_ must advance too, since rows and problems are located by it. Once ended_ is set,
 * no further row comes.
 */
#include "sheetreader.h"

#include "tps/codepage.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr int chunkSize = 64 * 1024;
constexpr int ctrlZ = 0x1a;

// ORing the bytes settles plain ASCII without a decoder. A lone 0xE9, é in Windows-1252, fails the
// decoding and makes finishValue() convert the value.
bool isUtf8(const std::string& s) {
    unsigned char bits = 0;
    for (const char c : s)
        bits |= static_cast<unsigned char>(c);
    if (bits < 0x80)
        return true;
    // Stateless makes a sequence broken off at the end of the value an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only as its text is taken.
    const QString text = utf8.decode(QByteArrayView(s.data(), qsizetype(s.size())));
    return !utf8.hasError();
}
} // namespace

SheetReader::SheetReader(QIODevice& device) : device_(device) {}

// Replaces the whole buffer, so call it only when at_ has reached the end. After a failed read
// peek() reports end as well; only readFailed_ tells the two apart.
bool SheetReader::fill() {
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

int SheetReader::peek() {
    if (at_ >= buffer_.size() && !fill())
        return end;
    // Without the cast a byte 0xFF could become -1, which is end.
    return uchar(buffer_[at_]);
}

int SheetReader::get() {
    const int c = peek();
    if (c != end)
        ++at_;
    return c;
}

// Call it only at a CR or LF. CR LF counts as one line, even when a chunk ends between them.
void SheetReader::takeLineEnd() {
    if (get() == '\r' && peek() == '\n')
        get();
    ++line_;
}

// The separator the first line holds most of outside quotes, looked for in the first chunk.
void SheetReader::chooseSeparator() {
    if (peek() == 0xef && buffer_.mid(at_, 3) == "\xef\xbb\xbf")
        at_ += 3;
    std::array<int, 3> counts{};
    constexpr std::array<char, 3> separators = {',', ';', '\t'};
    bool quoted = false;
    for (qsizetype i = at_; i < buffer_.size(); ++i) {
        const char c = buffer_[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (std::size_t k = 0; k < separators.size(); ++k)
                counts[k] += c == separators[k];
    }
    // On a tie the earlier separator wins, so a line with none gives the comma. "Name;Price,
    // net;Qty" holds one comma and two semicolons and gives the semicolon.
    std::size_t most = 0;
    for (std::size_t k = 1; k < counts.size(); ++k)
        if (counts[k] > counts[most])
            most = k;
    separator_ = separators[most];
}

bool SheetReader::endsValue(int c) const {
    return c == separator_ || c == '\r' || c == '\n' || c == ctrlZ || c == end;
}

// line_ is the line reached, which inside a quoted value may be far below the row's first.
SheetReader::Result SheetReader::fail(Result result, int column, const QString& reason) {
    problem_ = {line_, column, reason};
    ended_ = true;
    return result;
}

void SheetReader::finishValue(std::string& value) {
    if (isUtf8(value))
        return;
    std::string decoded;
    tps::appendUtf8FromWindows1252(value, decoded);
    value = std::move(decoded);
}

void SheetReader::keep(std::string& value, bool& cut, char c) {
    if (value.size() < std::size_t(longestValue))
        value.push_back(c);
    else
        cut = true;
}

// Bytes beyond longestValue are dropped, yet the caller still advances at_ by all of n, so the
// reading stays in step with the row.
void SheetReader::keep(std::string& value, bool& cut, const char* from, qsizetype n) {
    const std::size_t room =
        std::size_t(longestValue) - std::min(value.size(), std::size_t(longestValue));
    value.append(from, std::min(std::size_t(n), room));
    cut = cut || std::size_t(n) > room;
}

// The bytes up to the next quote, a chunk at a time, their line breaks counted. A CR that
// ends the chunk is left for the byte-wise reading, its LF being in the next one.
void SheetReader::takeQuotedRun(std::string& value, bool& cut) {
    for (;;) {
        if (at_ >= buffer_.size() && !fill())
            return;
        const char* begin = buffer_.constData() + at_;
        const qsizetype left = buffer_.size() - at_;
        const auto* quote = static_cast<const char*>(std::memchr(begin, '"', std::size_t(left)));
        qsizetype n = quote ? quote - begin : left;
        if (!quote && begin[n - 1] == '\r')
            --n;
        if (n == 0)
            return;
        for (qsizetype i = 0; i < n; ++i)
            if (begin[i] == '\n' || (begin[i] == '\r' && (i + 1 == n || begin[i + 1] != '\n')))
                ++line_;
        keep(value, cut, begin, n);
        at_ += n;
        if (quote || at_ < buffer_.size())
            return;
    }
}

// The bytes up to the end of the value, a chunk at a time.
void SheetReader::takeUnquotedRun(std::string& value, bool& cut) {
    for (;;) {
        if (at_ >= buffer_.size() && !fill())
            return;
        const char* begin = buffer_.constData() + at_;
        const qsizetype left = buffer_.size() - at_;
        qsizetype n = 0;
        while (n < left && !endsValue(uchar(begin[n])))
            ++n;
        keep(value, cut, begin, n);
        at_ += n;
        if (n < left)
            return;
    }
}

SheetReader::Result SheetReader::next(std::vector<std::string>& values) {
    if (ended_)
        return readFailed_ ? ReadFailed : End;
    if (!started_) {
        started_ = true;
        peek();
        if (buffer_.startsWith("\xff\xfe") || buffer_.startsWith("\xfe\xff"))
            return fail(Malformed, 1,
                        QStringLiteral("the file is UTF-16 text; save it as CSV in UTF-8 and "
                                       "import that"));
        chooseSeparator();
    }
    for (int c = peek();; c = peek()) {
        // Ctrl-Z ends the table here. One that follows a value first ends that row and is met here
        // on the next call.
        if (c == end || c == ctrlZ) {
            ended_ = true;
            return readFailed_ ? fail(ReadFailed, 0, QStringLiteral("the file could not be read"))
                               : End;
        }
        if (c != '\r' && c != '\n')
            break;
        takeLineEnd();
    }
    rowLine_ = line_;
    std::size_t count = 0;
    for (;;) {
        // 2000 values pass; a 2001st is refused, with 2001 as its column.
        if (count == mostValues)
            return fail(Malformed, int(count) + 1,
                        QStringLiteral("the line has more than %1 values").arg(mostValues));
        if (values.size() <= count)
            values.emplace_back();
        if (cut_.size() <= count)
            cut_.push_back(false);
        std::string& value = values[count++];
        value.clear();
        bool cut = false;
        int c = peek();
        if (c == '"') {
            get();
            for (;;) {
                takeQuotedRun(value, cut);
                c = get();
                if (c == end)
                    return fail(Malformed, int(count),
                                QStringLiteral("the quoted text is not closed"));
                if (c == '"') {
                    // In "a""b" the second quote is followed by another, so one quote is kept; the
                    // last is not, so it closes the value.
                    if (peek() != '"')
                        break;
                    get();
                } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
                    // A CR held back at a chunk's end arrives here. If an LF follows,
                    // takeQuotedRun() counts that instead.
                    ++line_;
                }
                keep(value, cut, char(c));
            }
        }
        // Text after the closing quote belongs to the value, as spreadsheets read it.
        takeUnquotedRun(value, cut);
        c = peek();
        cut_[count - 1] = cut;
        finishValue(value);
        if (c != separator_)
            break;
        get();
    }
    values.resize(count);
    if (peek() == '\r' || peek() == '\n')
        takeLineEnd();
    // A failed read looks like the end of the data to the loops above; without this test a row
    // broken off halfway would be returned as a Row.
    if (readFailed_)
        return fail(ReadFailed, 0, QStringLiteral("the file could not be read"));
    return Row;
}
