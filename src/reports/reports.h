#pragma once

#include <QString>
#include <vector>

// The printed outputs of the Reports and Labels menus. Each runs through the
// preview and closes the item file behind it, so the main window reloads after it.

// The short sorted reports and the title list.
void JUSTTITLEREPORT();
void JUSTARTISTREPORT();
void JUSTCATEGORYREPORT();
void JUSTRATINGREPORT();
void JUSTDATEREPORT();
void JUSTMEDIAREPORT();
void JUSTLABELREPORT();
void JUSTLOCATIONREPORT();
void JUSTLENDDATEREPORT();
void JUSTCUSTOM1REPORT();
void JUSTCUSTOM2REPORT();
void JUSTVALUEREPORT();
void PRINTTITLELIST();

// The full item reports.
void TITLEREPORT();
void TITLEREVIEWREPORT();

// "Set Custom Report Options" and the report it starts with Print.
void CUSTOMOPTIONS();
void CUSTOMREPORT2();
// Set when the options window was left with Cancel: nothing was printed and the
// item file was not closed, so the main window need not reload.
extern bool CANCELPRINT;

// The label sheets.
void AVERY5160();
void AUDIOCASSETTE5198();
void BUSINESSCARDS5371();
void DISKETTE5196();
void NOTECARD5315();
void RETURNADDRESS5167();
void FILEFOLDER5066();

// The Labels menu: text and procedure of each item, in menu order.
struct LabelMenuItem {
    QString text;
    void (*procedure)();
};
const std::vector<LabelMenuItem>& labelMenu();
