#pragma once

#include <QObject>
#include <vector>

class QAbstractButton;

// The letter buttons are one stop of the Tab key, the letter last reached; the arrow keys,
// Home and End move along them.
class LetterBarKeys : public QObject {
public:
    LetterBarKeys(std::vector<QAbstractButton*> letters, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeStop(QAbstractButton* letter);

    std::vector<QAbstractButton*> letters_;
};
