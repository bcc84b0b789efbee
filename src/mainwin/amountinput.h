#pragma once

#include <QValidator>

// What a money field lets the user type: the characters an amount is written with, and
// no more whole digits than the item file holds. A text with more digits is refused whole
// and marked so, to be told; any other text that is no amount is told as the item is left.
class AmountInput : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
    // Whether the last text refused had too many digits.
    bool refusedAsTooLarge() const { return tooLarge_; }
    static QString tooLargeText();

private:
    mutable bool tooLarge_ = false;
};
