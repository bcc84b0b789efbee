#pragma once

#include "browsequeues.h"
#include "platform/keyedfile.h"

#include <vector>

// The first entries of the list in title order, read along the title key without reading
// the rest of the file: exactly the first `rows` entries the whole list would show, or
// fewer when the file holds fewer; empty when they cannot be told from the key's start.
std::vector<BrowseEntry> readFirstScreenful(KeyedFile& file, std::size_t rows);
