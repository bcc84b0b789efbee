#pragma once

#include <QString>

// Asks for the owner password of an encrypted file in the window "Owner Password", the
// reason given above the entry; false when the user cancelled.
bool askOwnerPassword(const QString& reason, QString& password);
