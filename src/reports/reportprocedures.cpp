/*
 * Gives each report and label sheet a function that takes no arguments, so a menu can start it by
 * name. Each of these functions builds one definition, from shortReport, titleReport,
 * titleReviewReport or labelSheet, and passes it straight to runReport. They hold no state and can
 * be called in any order; the layouts are decided in the builders. labelMenu pairs the label
 * functions with their menu texts.
 */
#include "reportdeclarations.h"
#include "reports.h"

void JUSTTITLEREPORT() {
    runReport(shortReport(ShortReport::Title));
}
void JUSTARTISTREPORT() {
    runReport(shortReport(ShortReport::Artist));
}
void JUSTCATEGORYREPORT() {
    runReport(shortReport(ShortReport::Category));
}
void JUSTRATINGREPORT() {
    runReport(shortReport(ShortReport::Rating));
}
void JUSTDATEREPORT() {
    runReport(shortReport(ShortReport::Date));
}
void JUSTMEDIAREPORT() {
    runReport(shortReport(ShortReport::Media));
}
void JUSTLABELREPORT() {
    runReport(shortReport(ShortReport::Label));
}
void JUSTLOCATIONREPORT() {
    runReport(shortReport(ShortReport::Location));
}
void JUSTLENDDATEREPORT() {
    runReport(shortReport(ShortReport::LendDate));
}
void JUSTCUSTOM1REPORT() {
    runReport(shortReport(ShortReport::Custom1));
}
void JUSTCUSTOM2REPORT() {
    runReport(shortReport(ShortReport::Custom2));
}
void JUSTVALUEREPORT() {
    runReport(shortReport(ShortReport::Value));
}
void PRINTTITLELIST() {
    runReport(shortReport(ShortReport::TitleList));
}

void TITLEREPORT() {
    runReport(titleReport());
}
void TITLEREVIEWREPORT() {
    runReport(titleReviewReport());
}

void AVERY5160() {
    runReport(labelSheet(LabelStock::Avery5160));
}
void AUDIOCASSETTE5198() {
    runReport(labelSheet(LabelStock::AudioCassette5198));
}
void BUSINESSCARDS5371() {
    runReport(labelSheet(LabelStock::BusinessCards5371));
}
void DISKETTE5196() {
    runReport(labelSheet(LabelStock::Diskette5196));
}
void NOTECARD5315() {
    runReport(labelSheet(LabelStock::NoteCard5315));
}
void RETURNADDRESS5167() {
    runReport(labelSheet(LabelStock::ReturnAddress5167));
}
void FILEFOLDER5066() {
    runReport(labelSheet(LabelStock::FileFolder5066));
}

// A new label stock needs both a function above and a row here, since the table stores the
// function itself and passes it no stock.
const std::vector<LabelMenuItem>& labelMenu() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const std::vector<LabelMenuItem> items = {
        {QStringLiteral("Print Address Labels (1\" x 2.63\")"), AVERY5160},
        {QStringLiteral("Print Audio Cassette (1.67\" x 3.5\")"), AUDIOCASSETTE5198},
        {QStringLiteral("Print Business Cards (2\" x 3.5\")"), BUSINESSCARDS5371},
        {QStringLiteral("Print Diskette Labels (2.75\" x 2.75\")"), DISKETTE5196},
        {QStringLiteral("Print Note Cards (3.75\" x 5\")"), NOTECARD5315},
        {QStringLiteral("Print Return Address Labels (.5\" x 1.75\")"), RETURNADDRESS5167},
        {QStringLiteral("Print File Folder Labels (.5\" x 3\")"), FILEFOLDER5066},
    };
    return items;
}
