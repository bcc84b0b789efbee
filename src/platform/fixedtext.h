#pragma once

#include <QString>

#include <algorithm>
#include <array>

// How much of s a text of width characters keeps: never half of a surrogate pair.
inline qsizetype fittedTextLength(QStringView s, qsizetype width) {
    qsizetype n = std::min(s.size(), width);
    if (n < s.size() && n > 0 && s[n - 1].isHighSurrogate())
        --n;
    return n;
}

// A text that always holds exactly Width characters: cut on assignment (never
// splitting a surrogate pair), padded with blanks, compared without trailing blanks.
template <int Width> class FixedText {
public:
    static constexpr int width = Width;

    // Blank texts share one string until written.
    FixedText() : text_(blank()) {}
    FixedText(const QString& s) { assign(s); }
    FixedText(const char* s) { assign(QString::fromUtf8(s)); }
    template <int Other> FixedText(const FixedText<Other>& other) { assign(other.text()); }

    FixedText& operator=(const QString& s) {
        assign(s);
        return *this;
    }
    FixedText& operator=(const char* s) {
        assign(QString::fromUtf8(s));
        return *this;
    }
    template <int Other> FixedText& operator=(const FixedText<Other>& other) {
        assign(other.text());
        return *this;
    }

    // All Width characters, trailing blanks included.
    const QString& text() const { return text_; }
    // Without trailing blanks; leading blanks are kept.
    QString trimmed() const { return trimTrailing(text_); }
    bool isBlank() const { return trimmedLength() == 0; }
    void clear() { text_ = blank(); }

    template <int Other> bool operator==(const FixedText<Other>& other) const {
        return trimmedView() == other.trimmedView();
    }
    bool operator==(const QString& other) const { return trimmedView() == trimTrailingView(other); }
    bool operator==(const char* other) const { return *this == QString::fromUtf8(other); }

    QStringView trimmedView() const { return QStringView(text_).left(trimmedLength()); }

    // How much of s a FixedText keeps.
    static qsizetype fittedLength(QStringView s) { return fittedTextLength(s, Width); }

    // Shares s, rather than copying it, when it has no blanks to drop.
    static QString trimTrailing(const QString& s) {
        const QStringView kept = trimTrailingView(s);
        return kept.size() == s.size() ? s : kept.toString();
    }
    static QStringView trimTrailingView(QStringView s) {
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        return s.left(n);
    }

private:
    // Over static characters, so that copies count no uses: entries made blank on one
    // thread and filled on others would otherwise wait on each other's counting.
    static const QString& blank() {
        static constexpr auto blanks = [] {
            std::array<char16_t, Width + 1> b{};
            std::fill_n(b.begin(), Width, u' ');
            return b;
        }();
        static const QString b =
            QString::fromRawData(reinterpret_cast<const QChar*>(blanks.data()), Width);
        return b;
    }
    // One allocation: the kept characters, then the blanks.
    void assign(const QString& s) {
        const qsizetype kept = fittedLength(s);
        if (trimTrailingView(QStringView(s).left(kept)).isEmpty()) {
            text_ = blank();
            return;
        }
        if (s.size() == Width) {
            text_ = s;
            return;
        }
        QString padded(Width, Qt::Uninitialized);
        QChar* out = padded.data();
        std::copy_n(s.constData(), kept, out);
        std::fill(out + kept, out + Width, QLatin1Char(' '));
        text_ = std::move(padded);
    }
    qsizetype trimmedLength() const { return trimTrailingView(text_).size(); }

    QString text_;
};

// Moved in memory as its string is, so lists of entries shift them as bytes.
template <int Width>
class QTypeInfo<FixedText<Width>> : public QTypeInfoMerger<FixedText<Width>, QString> {};

// A text cut to Width characters as FixedText cuts it, but kept without its padding: for
// long lists, whose entries' padding would be most of their memory.
template <int Width> class FittedText {
public:
    static constexpr int width = Width;

    FittedText() = default;
    FittedText(const QString& s) { assign(s); }
    template <int Other> FittedText(const FixedText<Other>& other) { assign(other.text()); }

    FittedText& operator=(const QString& s) {
        assign(s);
        return *this;
    }
    template <int Other> FittedText& operator=(const FixedText<Other>& other) {
        assign(other.text());
        return *this;
    }

    // The text without trailing blanks.
    const QString& trimmed() const { return text_; }
    bool isBlank() const { return text_.isEmpty(); }

private:
    void assign(const QString& s) {
        const QStringView kept = FixedText<Width>::trimTrailingView(
            QStringView(s).left(FixedText<Width>::fittedLength(s)));
        text_ = kept.size() == s.size() ? s : kept.toString();
    }

    QString text_;
};

template <int Width>
class QTypeInfo<FittedText<Width>> : public QTypeInfoMerger<FittedText<Width>, QString> {};

// Trailing blanks dropped, as every joined text and stored text has them.
inline QString withoutTrailingBlanks(const QString& s) {
    return FixedText<1>::trimTrailing(s);
}
