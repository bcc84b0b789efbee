#pragma once

#include "platform/store/worthtable.h"

#include <QJsonObject>
#include <QJsonValue>

// An item's worth and status as a row of an archive's manifest, by the item's stamps.
QJsonObject worthObject(const WorthRow& row);
// The row a manifest gives; false for one whose fields are not all of their type and range.
bool worthOfObject(const QJsonValue& value, WorthRow& row);
