#include "textorder.h"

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

// Each unit takes 21 bits, its rank plus one; 0 stands past the end, below every unit.
std::uint64_t noCasePrefix(QStringView s) {
    std::uint64_t prefix = 0;
    bool ended = false;
    for (qsizetype i = 0; i < 3; ++i) {
        ended = ended || i >= s.size() || (s[i] == u' ' && onlyBlanksFrom(s, i));
        prefix = prefix << 21 | (ended ? 0 : rank(folded(s[i].unicode())) + 1);
    }
    return prefix;
}
