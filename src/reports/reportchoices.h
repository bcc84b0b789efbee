#pragma once

#include "customchoices.h"
#include "insurance.h"
#include "labelchoices.h"
#include "labeloffsets.h"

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
    // The items a label sheet is offered for; the main window gives the items chosen in it.
    LabelChoices labels;
    BoxLabelChoices box;
};
