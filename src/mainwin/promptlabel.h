#pragma once

#include <QLabel>
#include <functional>

// The font, from the given one down to 6 points, in which a text fits; the smallest when
// it fits in none, to be shortened with an ellipsis then.
QFont shrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits);

// A field's prompt, which the user names: a name wider than its place is drawn smaller,
// down to 6 points, and only then shortened with an ellipsis, the whole name in its tip.
class PromptLabel : public QLabel {
public:
    using QLabel::QLabel;

    struct Shown {
        QFont font;
        QString text;
    };
    // What the prompt draws in its place.
    Shown shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
