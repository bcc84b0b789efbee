#pragma once

#include "claimchoices.h"
#include "customchoices.h"
#include "insurance.h"
#include "labelchoices.h"
#include "labeloffsets.h"

#include "platform/amountsanddates.h"

#include <optional>

// What the reports' windows keep between uses while the program runs, so that each offers
// the last choices again; the main window owns it, trovella-tool builds one from its options.
struct ReportChoices {
    CustomChoices custom;
    InsuranceChoices insurance;
    // Every label sheet's offset instead of the one kept for its stock: the tool's --offset.
    std::optional<LabelOffset> labelOffset;
    // The settings file the offsets kept for the stocks are read from, and the preview's
    // zoom.
    QString labelOffsetsFile;
    // Whether the items gone (sold, given away, thrown away, lost, stolen) are printed.
    bool showGone = false;
    // The day the report of the items not seen since asks about.
    long notSeenSince = 0;
    // What the loss claim lists.
    ClaimChoices claim;
    // The items a label sheet is offered for; the main window gives the items chosen in it.
    LabelChoices labels;
    BoxLabelChoices box;
    // How amounts and dates are written on the pages and typed in the windows; trovella-tool
    // keeps the usual forms.
    AmountsAndDates written;
};
