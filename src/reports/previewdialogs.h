#pragma once

// "Jump to a Report Page": returns the page to show.
long askJumpToPage(long currentPage, long totalPages);
// "Change the Report Display": edits the thumbnail grid in place.
void askPagesShown(long& pagesAcross, long& pagesDown);
