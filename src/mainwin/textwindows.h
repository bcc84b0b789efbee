#pragma once

// The current item's history ("Item History Window", MOV.history) and
// description ("Item Description Page", MOV.description), edited in place.
void runHistoryWindow();
void runDescriptionWindow();
