#pragma once

#include <QLabel>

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
