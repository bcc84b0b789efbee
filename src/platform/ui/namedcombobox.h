#pragma once

#include <QComboBox>

// A combo box that a screen reader names by its caption (its accessible name or the label
// it is the buddy of) and reads its shown text as its value, as it reads a line edit; the
// toolkit's own names it by that text.
class NamedComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit NamedComboBox(QWidget* parent = nullptr);
};
