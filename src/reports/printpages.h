#pragma once

// The page range of the next print run, set by PRINTPAGES.
extern bool PRINTOK;
extern long PRINTPROPFROM; // with PRINTPROPTO -1: all pages
extern long PRINTPROPTO;

// The window "Choose Pages to Print".
void PRINTPAGES();
