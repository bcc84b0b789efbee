#pragma once

#include "platform/keyedfile.h"

#include <QString>

// The days ahead within which an ending warranty is told.
inline constexpr int warrantyNoticeDays = 30;

// Whether the warranties ending are told at open, as the settings file keeps it (on unless
// turned off), and turning it on or off; false when the file could not be written.
bool tellsWarrantiesEnding(const QString& settingsFile);
bool setTellsWarrantiesEnding(const QString& settingsFile, bool on);

// Tells, once a day and only while it is on, how many warranties of the open file end
// within the days ahead, offering the report of the warranties; true when the user asked
// for it.
bool tellWarrantiesEnding(const KeyedFile& file, const QString& settingsFile, long today);
