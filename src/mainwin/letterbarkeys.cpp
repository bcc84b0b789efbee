/*
 * Filters the letter buttons' events so that one letter at a time takes Tab focus. Focus reaching
 * a letter makes it the stop, and a navigation key moves stop and focus together.
 */
#include "letterbarkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <algorithm>

LetterBarKeys::LetterBarKeys(std::vector<QAbstractButton*> letters, QObject* parent)
    : QObject(parent), letters_(std::move(letters)) {
    for (QAbstractButton* letter : letters_)
        letter->installEventFilter(this);
    // There must be at least one letter: front() of an empty vector is undefined.
    makeStop(letters_.front());
}

void LetterBarKeys::makeStop(QAbstractButton* stop) {
    // Other letters take no focus of their own: a click on one leaves it where it was.
    for (QAbstractButton* letter : letters_)
        letter->setFocusPolicy(letter == stop ? Qt::TabFocus : Qt::NoFocus);
}

bool LetterBarKeys::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::find(letters_.begin(), letters_.end(), watched);
    if (at == letters_.end())
        return false;
    if (event->type() == QEvent::FocusIn) {
        makeStop(*at);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag may come with arrow keys, so it is ignored; Ctrl, Shift or Alt leaves the
    // key to the button.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const auto last = letters_.end() - 1;
    auto to = at;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // The ends do not wrap: Left on the first letter stays there.
        to = at == letters_.begin() ? at : at - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = at == last ? at : at + 1;
        break;
    case Qt::Key_Home:
        to = letters_.begin();
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        return false;
    }
    makeStop(*to);
    (*to)->setFocus(Qt::OtherFocusReason);
    // Consumed even at an end, so the button does not also act on the key.
    return true;
}
