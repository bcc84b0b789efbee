#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class FieldNames;

// The item fields a column of a spreadsheet can fill, and which column fills which.

// A field a column can be set to: its place in the record (ItemField) and the name it has
// in a spreadsheet, the field's default name.
struct SheetField {
    int field;
    QString name;
};
// The eighteen captioned fields in the main window's order, then the history and the
// description.
const std::vector<SheetField>& sheetFields();
// The default name of a field of sheetFields().
QString sheetFieldName(int field);

// Left out: a column that fills no field.
inline constexpr int noField = -1;

// Each header's field, guessed from its words (case, blanks and punctuation ignored, a
// prefix before a "." dropped): the user's names and the default names first, then the
// words other programs use. No field is filled by two columns; noField where none fits.
std::vector<int> guessSheetFields(const QStringList& headers, const FieldNames& names);

// The fields of "Header=Field Name,..." (default names on the right); every column not
// named is left out. False and why when a header or a field is not known, or a field is
// named twice.
bool sheetFieldsOfMap(const QString& map, const QStringList& headers, std::vector<int>& fields,
                      QString& why);
