#pragma once

#include "platform/keyedfile.h"

// What the item file's second version adds: the documents table and its index.
SchemaStep documentsSchemaStep();
