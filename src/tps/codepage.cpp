/*
 * Converts Windows-1252 bytes to UTF-16 or UTF-8 and UTF-16 back to bytes. Both directions rest on
 * the table high, so bytes turned into a QString come back as the same bytes, undefined ones
 * included.
 */
#include "codepage.h"

#include <array>

namespace tps {
namespace {
// 0x80 to 0x9f; 0 where the code page leaves the byte undefined (kept as the C1 control).
constexpr std::array<char16_t, 32> high = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

char16_t decode(unsigned char c) {
    // Bytes outside 0x80 to 0x9f are their own code points: 0xe9 stays U+00E9, while 0x80 becomes
    // U+20AC.
    if (c >= 0x80 && c < 0xa0 && high[c - 0x80] != 0)
        return high[c - 0x80];
    return c;
}
} // namespace

QString fromWindows1252(std::string_view bytes) {
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(decode(static_cast<unsigned char>(c)));
    return text;
}

void appendUtf8FromWindows1252(std::string_view bytes, std::string& out) {
    // Most texts are ASCII alone, whose bytes are the same in UTF-8.
    unsigned char bits = 0;
    // Or-ing all bytes leaves bit 7 set when any byte has it, so one test covers the whole text.
    for (const char c : bytes)
        bits |= static_cast<unsigned char>(c);
    if (bits < 0x80) {
        out.append(bytes);
        return;
    }
    std::size_t at = out.size();
    // Every character of the code page takes at most three bytes.
    out.resize(at + 3 * bytes.size());
    // Fetched after resize, which may move the buffer. U+20AC is written as e2 82 ac, U+00E9 as c3
    // a9.
    char* o = out.data();
    for (const char c : bytes) {
        const char16_t u = decode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            o[at++] = char(u);
        } else if (u < 0x800) {
            o[at++] = char(0xc0 | (u >> 6));
            o[at++] = char(0x80 | (u & 0x3f));
        } else {
            o[at++] = char(0xe0 | (u >> 12));
            o[at++] = char(0x80 | ((u >> 6) & 0x3f));
            o[at++] = char(0x80 | (u & 0x3f));
        }
    }
    // Cuts off the room that shorter characters left unused.
    out.resize(at);
}

std::string toWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        // A character from U+0080 to U+009F passes only where the table has no entry, as U+0081
        // does; U+0080 itself becomes '?'. Zero never reaches the search, where it would match the
        // empty entries.
        if (u < 0x80 || (u >= 0xa0 && u <= 0xff) ||
            (u >= 0x80 && u < 0xa0 && decode(static_cast<unsigned char>(u)) == u))
            b = char(u);
        else
            for (std::size_t i = 0; i < high.size(); ++i)
                if (high[i] == u)
                    b = char(0x80 + i);
        bytes.push_back(b);
    }
    return bytes;
}

} // namespace tps
