#include "fieldnames.h"

#include "platform/settings.h"

QString FIELD[FIELDCOUNT + 1];
QString DEF[FIELDCOUNT + 1];
QString FC[FIELDCOUNT + 1];
Queue<FieldEntry> FIELDQUEUE;

namespace {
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

void setFieldName(int n, const QString& text) {
    FIELD[n] = cut(n, text);
}

void loadFieldNames() {
    for (int n = 1; n <= FIELDCOUNT; ++n)
        DEF[n] = cut(n, QString::fromLatin1(defaults[n]));
    for (int n = 1; n <= FIELDCOUNT; ++n) {
        setFieldName(n, Settings::get(settingsFile, section(n), key(n)));
        if (FIELD[n].trimmed().isEmpty())
            FIELD[n] = DEF[n];
    }
}

bool saveFieldNames() {
    bool ok = true;
    for (int n = 1; n <= FIELDCOUNT; ++n)
        ok = Settings::put(settingsFile, section(n), key(n), withoutTrailingBlanks(FIELD[n])) && ok;
    return ok;
}

void buildFieldPrompts() {
    for (int n = 1; n <= FIELDCOUNT; ++n)
        FC[n] = withoutTrailingBlanks(FIELD[n]) + QLatin1Char(':');
}

void buildFieldQueue() {
    FIELDQUEUE.free();
    for (int n = 1; n <= FIELDCOUNT; ++n) {
        FIELDQUEUE.buffer.FIELD = FIELD[n];
        FIELDQUEUE.addInOrder([](const FieldEntry& a, const FieldEntry& b) {
            return a.FIELD.text() < b.FIELD.text();
        });
    }
}
