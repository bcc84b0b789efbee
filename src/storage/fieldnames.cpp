/*
 * Holds the user's field names blank-filled to a fixed width; shown() drops the filling again for
 * display and for saving. The constructor sets names and defaults alike, load() then takes over
 * what the settings file gives, and save() writes the names back.
 */
#include "fieldnames.h"

#include "platform/fixedtext.h"
#include "platform/settings.h"

#include <algorithm>

namespace {
// Slot 0 stands empty so that n is the index of its own name; the loops start at 1.
const char* const defaults[FIELDCOUNT + 1] = {
    "",          "Item",     "Category", "Room",     "Brand",  "Model",    "Store",
    "Serial #",  "Value",    "Insured",  "Warranty", "Heir",   "Quantity", "Condition",
    "Buy Price", "Location", "Buy Date", "Custom1",  "Custom2"};

QString cut(int n, const QString& text) {
    QString s = text.left(fieldNameWidth(n));
    return s.leftJustified(fieldNameWidth(n), QLatin1Char(' '));
}

QString section(int n) {
    return QStringLiteral("field%1").arg(n);
}
QString key(int n) {
    return QStringLiteral("f%1").arg(n);
}
} // namespace

int fieldNameWidth(int n) {
    return n == 10 ? 15 : 9;
}

FieldNames::FieldNames(QString file) : file_(std::move(file)) {
    for (int n = 1; n <= FIELDCOUNT; ++n) {
        defaults_[std::size_t(n)] = cut(n, QString::fromLatin1(defaults[n]));
        names_[std::size_t(n)] = defaults_[std::size_t(n)];
    }
}

void FieldNames::setName(int n, const QString& text) {
    names_[std::size_t(n)] = cut(n, text);
}

void FieldNames::load() {
    for (int n = 1; n <= FIELDCOUNT; ++n) {
        setName(n, Settings::get(file_, section(n), key(n)));
        if (name(n).trimmed().isEmpty())
            names_[std::size_t(n)] = defaultName(n);
    }
}

bool FieldNames::save() const {
    bool ok = true;
    // The put stands before "&& ok", so that one failed name does not keep the later ones from
    // being written.
    for (int n = 1; n <= FIELDCOUNT; ++n)
        ok = Settings::put(file_, section(n), key(n), shown(n)) && ok;
    return ok;
}

QString FieldNames::shown(int n) const {
    return withoutTrailingBlanks(name(n));
}

QString FieldNames::caption(int n) const {
    return shown(n) + QLatin1Char(':');
}

QStringList FieldNames::inOrder() const {
    // Ordered as the names stand in the window's list: blank-filled to the widest name.
    QStringList padded;
    for (int n = 1; n <= FIELDCOUNT; ++n)
        padded << name(n).leftJustified(15, QLatin1Char(' '));
    // Compared by character code, so capitals come before small letters: "Zone" stands ahead of
    // "attic".
    std::stable_sort(padded.begin(), padded.end());
    QStringList names;
    for (const QString& s : padded)
        names << withoutTrailingBlanks(s);
    return names;
}
