#pragma once

// The "Pick a Photo" file dialog: stores the chosen file's path into
// MOV.photoFile and returns whether a file was chosen.
bool choosePhoto();
