#pragma once

#include <QString>
#include <optional>
#include <vector>

class FieldNames;
class Inventory;
struct ReportChoices;
struct ReportDefinition;
enum class LabelStock : int;

// The main window's control numbers of the printed outputs; the other numbers are
// in mainwin/controls.h.
namespace Feq {
enum : int {
    AVERY5160 = 17,
    AUDIOCASSETTE5198 = 18,
    BUSINESSCARDS5371 = 19,
    DISKETTE5196 = 20,
    NOTECARD5315 = 21,
    RETURNADDRESS5167 = 22,
    FILEFOLDER5066 = 23,
    CUSTOMREPORT = 24,
    PRINTTITLELIST = 25,
    JUSTTITLEREPORT = 26,
    JUSTARTISTREPORT = 27,
    JUSTCATEGORYREPORT = 28,
    JUSTRATINGREPORT = 29,
    JUSTDATEREPORT = 30,
    JUSTMEDIAREPORT = 31,
    JUSTLABELREPORT = 32,
    JUSTLOCATIONREPORT = 33,
    JUSTLENDDATEREPORT = 34,
    JUSTCUSTOM1REPORT = 35,
    JUSTCUSTOM2REPORT = 36,
    JUSTVALUEREPORT = 37,
    TITLEREPORT = 38,
    TITLEREVIEWREPORT = 39,
    INSURANCEREPORT = 640,
    WARRANTIESREPORT = 641,
    NOTSEENREPORT = 642,
    GONEREPORT = 643,
    APPRAISALSREPORT = 644,
    LOSSCLAIM = 645,
    // Label stocks beside the original ones, in the Labels menu after them.
    ASSETTAG22805 = 710,
    ROLL30252 = 711,
    ROLL30334 = 712,
    ROLLDK11201 = 713,
    ROLLDK11204 = 714,
    BOXLABEL = 715,
};
} // namespace Feq

// The worth and status reports have a submenu of their own under Reports: one menu of them
// all would run out of letters to give each its own.
enum class OutputMenu { Labels, Reports, WorthReports };

// A report or label sheet: its menu item, its name for trovella-tool and what it prints.
// A new output takes a control number above, a row in printedoutputs.cpp and its
// definition in reportdeclarations.h.
struct PrintedOutput {
    int control;
    OutputMenu menu;
    const char* menuText; // "%1" stands for the user's name of field `caption`
    int caption;
    const char* toolName;
    ReportDefinition (*definition)(const ReportChoices& choices, const FieldNames& names,
                                   Inventory& inventory);
    std::optional<LabelStock> stock = {}; // a label sheet's
};

// Every printed output in control order, which is the order of each menu.
const std::vector<PrintedOutput>& printedOutputs();

// The output of a control number; null for any other control.
const PrintedOutput* printedOutputOf(int control);
// The output trovella-tool calls name; null when none is.
const PrintedOutput* printedOutputNamed(const QString& toolName);

// The menu item's text, with the user's current name of its field.
QString menuText(const PrintedOutput& output, const FieldNames& names);

// The output's name as its pages' title gives it: "Sorted by Item - Short Report".
QString outputName(const PrintedOutput& output, const FieldNames& names);

// Runs the output on the inventory, as the choices ask, through the preview; the item file is
// closed behind it.
void print(const PrintedOutput& output, const ReportChoices& choices, const FieldNames& names,
           Inventory& inventory);
