#pragma once

#include "platform/amountsanddates.h"

#include <QValidator>

// What a money field lets the user type: the characters an amount is written with, and
// no more whole digits than the item file holds. A text with more digits is refused whole
// and marked so, to be told; any other text that is no amount is told as the item is left.
class AmountInput : public QValidator {
    Q_OBJECT

public:
    AmountInput(AmountsAndDates written, QObject* parent)
        : QValidator(parent), written_(std::move(written)) {}
    void setWritten(AmountsAndDates written) { written_ = std::move(written); }

    State validate(QString& input, int& position) const override;
    // Whether the last text refused had too many digits.
    bool refusedAsTooLarge() const { return tooLarge_; }
    QString tooLargeText() const;

private:
    AmountsAndDates written_;
    mutable bool tooLarge_ = false;
};
