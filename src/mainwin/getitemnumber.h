#pragma once

#include <QString>
#include <optional>

// The window "Go to Item Number": the number as typed, or as a code scanner types it with its
// Enter; none when the user cancelled.
std::optional<QString> getItemNumber();
