#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// An exact amount in hundredths, as the item file's decimals hold it.
class Amount {
public:
    static constexpr int fractionDigits = 2;

    constexpr Amount() = default;
    static constexpr Amount fromHundredths(std::int64_t h) { return Amount(h); }

    constexpr std::int64_t hundredths() const { return hundredths_; }
    constexpr bool isZero() const { return hundredths_ == 0; }
    // True when the amount fits a decimal of the given number of digits (2 after the point).
    bool fitsDigits(int digits) const;

    // "1234.50", "-20.00": no grouping, no blanks.
    QString toPlainText() const;
    // The currency picture: sign, grouping, two decimals; empty for zero.
    QString toCurrencyText() const;

    // Accepts an optional sign, digits, an optional point with at most two
    // decimals, and (for typed input) a currency sign and grouping commas.
    static std::optional<Amount> parse(const QString& text);

    constexpr auto operator<=>(const Amount&) const = default;
    constexpr Amount operator+(Amount o) const { return Amount(hundredths_ + o.hundredths_); }
    Amount& operator+=(Amount o) {
        hundredths_ += o.hundredths_;
        return *this;
    }

private:
    constexpr explicit Amount(std::int64_t h) : hundredths_(h) {}
    std::int64_t hundredths_ = 0;
};
