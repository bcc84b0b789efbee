#pragma once

#include "customchoices.h"
#include "labeloffsets.h"
#include "printedoutputs.h"

// The Reports and Labels menus print the outputs of printedoutputs.h. Each runs
// through the preview and closes the item file behind it, so the main window
// reloads after it.

// "Set Custom Report Options", which edits the choices, and the report it starts with Print.
// False when the window was left with Cancel: nothing was printed and the item file was not
// closed, so the main window need not reload.
// The items gone are printed only when showGone is set.
bool chooseCustomOptions(CustomChoices& choices, const FieldNames& names, Inventory& inventory,
                         const QString& settingsFile, bool showGone = false);
void runCustomReport(const CustomChoices& choices, const FieldNames& names, Inventory& inventory,
                     const QString& settingsFile, bool showGone = false);

// "Label Calibration": each stock's offsets, kept in the settings, and its calibration page.
void labelCalibration(const QString& settingsFile);
// The calibration page of a label sheet's stock, its labels moved by the offset, through the
// preview.
void printCalibrationPage(const PrintedOutput& labelSheet, LabelOffset offset,
                          const QString& settingsFile);
