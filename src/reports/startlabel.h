#pragma once

// The window "Start at Label": which label of the first sheet, 1 to perSheet, the sheet
// starts at, so that a partly used sheet is not wasted. False when the user cancelled.
bool askStartLabel(int perSheet, int& start);
