#pragma once

// "Jump to a Report Page": returns the page to show.
long PREVIEW_JUMPTOPAGE(long currentPage, long totalPages);
// "Change the Report Display": edits the thumbnail grid in place.
void PREVIEW_SELECTDISPLAY(long& pagesAcross, long& pagesDown);
