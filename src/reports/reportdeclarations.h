#pragma once

#include "customchoices.h"
#include "insurance.h"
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
                                    Inventory& inventory);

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
};
// Where a sheet's first label goes and how far every label is moved.
struct LabelPlacement {
    int start = 1; // the label of the first sheet the first item takes; those before stay blank
    LabelOffset offset = {};
};
ReportDefinition labelSheet(LabelStock stock, LabelPlacement placement = {});
// As the Labels menu prints it: moved by the given offset, else the stock's kept one, starting
// at the label the user is asked for.
ReportDefinition labelSheetToPrint(LabelStock stock, const QString& settingsFile,
                                   std::optional<LabelOffset> offset = {});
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
// A page of plain paper to hold against a sheet: the outlines of its labels moved by the
// offset, and a ruler in inches and tenths from the paper's edges.
ReportLayout calibrationPage(LabelStock stock, LabelOffset offset, const QString& stockName);
