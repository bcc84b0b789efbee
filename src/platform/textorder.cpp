#include "textorder.h"

namespace {
char32_t foldedCodePoint(QStringView s, qsizetype& i) {
    char32_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(s[i], s[i + 1]);
        ++i;
    }
    ++i;
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    return c;
}

bool onlyBlanksFrom(QStringView s, qsizetype i) {
    for (; i < s.size(); ++i)
        if (s[i] != u' ')
            return false;
    return true;
}
} // namespace

// Compares as if trailing blanks were cut off first, but looks at the blanks only where
// the texts differ: padded fixed-width keys are compared without scanning their padding.
int compareNoCase(QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const qsizetype atA = i, atB = j;
        const char32_t ca = foldedCodePoint(a, i);
        const char32_t cb = foldedCodePoint(b, j);
        if (ca == cb)
            continue;
        if (ca == U' ' && onlyBlanksFrom(a, atA))
            return -1;
        if (cb == U' ' && onlyBlanksFrom(b, atB))
            return 1;
        return ca < cb ? -1 : 1;
    }
    if (!onlyBlanksFrom(a, i))
        return 1;
    if (!onlyBlanksFrom(b, j))
        return -1;
    return 0;
}
