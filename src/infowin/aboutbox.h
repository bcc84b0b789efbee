#pragma once

// The About box: the program's name, the maker's logo, the authors, and a button
// that opens the maker's site as often as it is pressed.
void showAbout();
