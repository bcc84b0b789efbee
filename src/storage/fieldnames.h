#pragma once

#include "platform/fixedtext.h"
#include "platform/queue.h"

#include <QString>

// The user's names for the eighteen captioned fields, 1-based: FIELD[n] is name n.
// Every place that names a field to the user reads them here.
inline constexpr int FIELDCOUNT = 18;

extern QString FIELD[FIELDCOUNT + 1];
extern QString DEF[FIELDCOUNT + 1];
extern QString FC[FIELDCOUNT + 1];

struct FieldEntry {
    FixedText<15> FIELD;
};
extern Queue<FieldEntry> FIELDQUEUE;

// Name n holds 9 characters, name 10 holds 15; its prompt one more, for the colon.
int fieldNameWidth(int n);

// The settings file of the program; a companion program may name another.
inline QString settingsFile = QStringLiteral("TrovellaManager.ini");

// Sets the defaults and reads the names from the settings file; a blank name falls back.
void loadFieldNames();
// Writes all names to the settings file; false when it could not be written.
bool saveFieldNames();
// Stores text as name n, cut to its width.
void setFieldName(int n, const QString& text);

// The prompts: each name without trailing blanks, then ":".
void buildFieldPrompts();
// FIELDQUEUE: the names in ascending order.
void buildFieldQueue();
