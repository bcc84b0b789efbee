#pragma once

#include <QValidator>

// What a money field lets the user type: an amount of at most the digits the item
// file holds, with a sign, a currency sign and grouping commas anywhere in the whole
// part. A text with more digits is refused whole and marked so, to be told.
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
