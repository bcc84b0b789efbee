#pragma once

// The main window subsystem: the main procedure, its window and the field names.
#include "controls.h"
#include "orvanta.h"
#include "storage/fieldnames.h"
