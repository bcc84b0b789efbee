#pragma once

#include "reportframe.h"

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
ReportDefinition shortReport(ShortReport which);

ReportDefinition titleReport();
ReportDefinition titleReviewReport();

// The pages handed to an insurer, as INSURANCECHOICES (insurance.h) asks.
ReportDefinition insuranceInventory();

// The custom report of the current choices; blank range limits become "0" and
// "zzzzzzzzzzzz" here.
ReportDefinition customReport();

// The label stocks.
enum class LabelStock {
    Avery5160,
    AudioCassette5198,
    BusinessCards5371,
    Diskette5196,
    NoteCard5315,
    ReturnAddress5167,
    FileFolder5066,
};
ReportDefinition labelSheet(LabelStock stock);
