#include "textorder.h"

#include <cstring>

namespace {
bool onlyBlanksFrom(QStringView s, qsizetype i) {
    for (; i < s.size(); ++i)
        if (s[i] != u' ')
            return false;
    return true;
}

char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Code point order of two differing units after equal ones: a high surrogate starts a
// code point above every unit of the basic plane; low surrogates after equal high ones
// compare as they stand.
char32_t rank(char16_t c) {
    return QChar::isHighSurrogate(c) ? char32_t(0x10000) + c : c;
}
} // namespace

// Compares as if trailing blanks were cut off first, but looks at the blanks only where
// the texts differ: padded fixed-width keys are compared without scanning their padding.
int compareNoCase(QStringView a, QStringView b) {
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const char16_t ca = folded(pa[i]);
        const char16_t cb = folded(pb[i]);
        if (ca == cb)
            continue;
        if (ca == u' ' && onlyBlanksFrom(a, i))
            return -1;
        if (cb == u' ' && onlyBlanksFrom(b, i))
            return 1;
        return rank(ca) < rank(cb) ? -1 : 1;
    }
    if (!onlyBlanksFrom(a, n))
        return 1;
    if (!onlyBlanksFrom(b, n))
        return -1;
    return 0;
}

// Each unit renumbered so that the units rank as they do above (high surrogates to the
// top, the units above them down to fill the gap), then written as UTF-8 writes a code
// point: bytes in the same order, one for each unit below 128.
void appendSortKey(std::string& out, QStringView s) {
    // Padding is skipped four blanks at a time.
    static const char16_t blanks[4] = {u' ', u' ', u' ', u' '};
    qsizetype n = s.size();
    while (n >= 4 && std::memcmp(s.utf16() + n - 4, blanks, sizeof blanks) == 0)
        n -= 4;
    while (n > 0 && s[n - 1] == u' ')
        --n;
    const std::size_t at = out.size();
    out.resize(at + 3 * std::size_t(n));
    char* key = out.data() + at;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = folded(s[i].unicode());
        if (QChar::isHighSurrogate(c))
            c += 0xFC00 - 0xD800;
        else if (c >= 0xDC00)
            c -= 0x400;
        if (c < 0x80) {
            *key++ = char(c);
        } else if (c < 0x800) {
            *key++ = char(0xC0 | c >> 6);
            *key++ = char(0x80 | (c & 0x3F));
        } else {
            *key++ = char(0xE0 | c >> 12);
            *key++ = char(0x80 | (c >> 6 & 0x3F));
            *key++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(std::size_t(key - out.data()));
}
