#pragma once

#include "customchoices.h"
#include "insurance.h"
#include "labelchoices.h"
#include "labeloffsets.h"
#include "reportframe.h"

#include <QRectF>

class FieldNames;

// What each printed output declares on the run frame; the rows of
// printedoutputs.cpp run these.

// The short sorted reports and the title list.
enum class ShortReport {
    Title,
    Artist,
    Category,
    Rating,
    Date,
    Media,
    Label,
    Location,
    LendDate,
    Custom1,
    Custom2,
    Value,
    TitleList,
};
ReportDefinition shortReport(ShortReport which, const FieldNames& names);

ReportDefinition titleReport(const FieldNames& names);
ReportDefinition titleReviewReport(const FieldNames& names);

// The pages handed to an insurer, as the choices ask.
ReportDefinition insuranceInventory(const InsuranceChoices& choices, const FieldNames& names,
                                    Inventory& inventory, const AmountsAndDates& written = {});

// The custom report of the choices; a blank range limit sets no limit.
ReportDefinition customReport(const CustomChoices& choices, const FieldNames& names);

// The label stocks.
enum class LabelStock : int {
    Avery5160,
    AudioCassette5198,
    BusinessCards5371,
    Diskette5196,
    NoteCard5315,
    ReturnAddress5167,
    FileFolder5066,
    AssetTag22805,
    Roll30252,
    Roll30334,
    RollDK11201,
    RollDK11204,
};
// Where a sheet's first label goes and how far every label is moved.
struct LabelPlacement {
    int start = 1; // the label of the first sheet the first item takes; those before stay blank
    LabelOffset offset = {};
};
ReportDefinition labelSheet(LabelStock stock, LabelPlacement placement = {});
// For the items chosen, with their codes when asked, read from the inventory printed.
ReportDefinition labelSheet(LabelStock stock, LabelPlacement placement, LabelChoices choices,
                            Inventory& inventory);
// As the Labels menu prints it: moved by the given offset, else the stock's kept one, starting
// at the label the user is asked for, for the items chosen there (offered as given).
ReportDefinition labelSheetToPrint(LabelStock stock, const QString& settingsFile,
                                   std::optional<LabelOffset> offset, LabelChoices choices,
                                   Inventory& inventory);
// The stock's number: the tool's name of the sheet and the key of its offset in the settings.
const char* labelStockNumber(LabelStock stock);
// The labels one sheet holds, and their cells on the page, row by row.
int labelsPerSheet(LabelStock stock);
std::vector<QRect> labelCells(LabelStock stock);
// The labels as they lie on the stock's sheets, row by row, in thousandths of an inch from the
// page's top left corner. The cells above are the grid the layouts were drawn on, which
// strays from them by a few hundredths; every line of a label stays 0.06" inside them.
std::vector<QRectF> sheetLabels(LabelStock stock);
// The offset nearest to this one that keeps every label of the stock on the page; this one
// when it does.
LabelOffset offsetKeepingLabelsOnPage(LabelStock stock, LabelOffset offset);
// The stock's pages, moved by the offset, with one detail band: "blank", a cell left empty.
ReportLayout labelSheetLayout(LabelStock stock, LabelOffset offset = {});
// One label listing the items of a box, with a code of all their numbers.
// Moved by the given offset, else the stock's kept one.
ReportDefinition boxLabel(const BoxLabelChoices& choices, const QString& settingsFile,
                          std::optional<LabelOffset> offset, Inventory& inventory);
// The part of a label's cell, in its band's coordinates, that lies on the label in every
// cell of the sheet.
QRect insideEveryLabel(LabelStock stock);
// Where a label puts a code of `codeModules` modules (its quiet zone included) at its left and
// its lines beside it: none when the label is too small for modules of 0.015".
struct CodedLabelPlace {
    QRect code; // the code's square, quiet zone included
    QRect text; // the lines beside it
    int lines = 0;
};
std::optional<CodedLabelPlace> codedLabelPlace(LabelStock stock, int codeModules);
// An item number's code: 21 modules for any number below 10^16, and the quiet zone.
inline constexpr int itemCodeModules = 21 + 8;
// Whether the stock's labels carry the item's code: its "-qr" variant.
bool hasCodedLabels(LabelStock stock);
// A roll's page is its one label, which its printer feeds: no sheet to calibrate or start
// within.
bool isLabelRoll(LabelStock stock);
// The size of the stock's text.
int labelPoints(LabelStock stock);
// A page of plain paper to hold against a sheet: the outlines of its labels moved by the
// offset, and a ruler in inches and tenths from the paper's edges.
ReportLayout calibrationPage(LabelStock stock, LabelOffset offset, const QString& stockName);
