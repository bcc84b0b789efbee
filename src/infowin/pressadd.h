#pragma once

// The hint shown when an item field is entered while the file holds no items.
void PRESSADD();
