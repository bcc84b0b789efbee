#pragma once

// The current item's history ("Item History Window", MOV.CONTENTS) and
// description ("Item Description Page", MOV.SONGS), edited in place.
void COMMENTWINDOW();
void SONGSWINDOW();
