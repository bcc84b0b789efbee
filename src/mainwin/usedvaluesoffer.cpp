// The fields that offer the texts already in use as the user types.
#include "orvanta.h"

#include "storage/captionedfields.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

void Orvanta::offerUsedValues(const EntryField& field) {
    int column = -1;
    for (const CaptionedField& captioned : captionedFields)
        if (captioned.control == field.binding->control)
            column = captioned.column;
    if (field.combo || !usedValues_.offers(column))
        return;
    auto* completer = new QCompleter(usedValues_.model(column), field.edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setModelSorting(QCompleter::UnsortedModel);
    field.edit->setCompleter(completer);
    // A text taken from the offers is stored as one typed.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this, field](const QString& text) { storeField(field, text); });
}
