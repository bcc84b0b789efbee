#pragma once

#include <QSpinBox>

// A spin box that takes any number of up to its digits and pulls a value beyond
// its range to the nearest bound instead of refusing the keystroke.
class BoundedSpinBox : public QSpinBox {
public:
    BoundedSpinBox(int digits, int minimum, int maximum, QWidget* parent = nullptr)
        : QSpinBox(parent), digits_(digits) {
        setRange(minimum, maximum);
    }

protected:
    QValidator::State validate(QString& input, int&) const override {
        if (input.isEmpty())
            return QValidator::Intermediate;
        if (input.size() > digits_)
            return QValidator::Invalid;
        for (QChar c : input)
            if (!c.isDigit())
                return QValidator::Invalid;
        return QValidator::Acceptable;
    }
    int valueFromText(const QString& text) const override {
        return std::clamp(text.toInt(), minimum(), maximum());
    }

private:
    int digits_;
};
