#pragma once

#include "platform/fixedtext.h"

#include <cstdint>

// The find window: OK keeps what was typed, Cancel blanks it.
void getFindString(FixedText<30>& FINDSTRING, std::uint8_t& IGNORECASE);
