#pragma once

#include "customchoices.h"
#include "insurance.h"

// What the reports' windows keep between uses while the program runs, so that each offers
// the last choices again; the main window owns it, trovella-tool builds one from its options.
struct ReportChoices {
    CustomChoices custom;
    InsuranceChoices insurance;
};
