#pragma once

// After start-up had to create "Newfile.trv": what the new file is and how to
// rename it or open another.
void tellNewFileOpened();
// The hint shown when an item field is entered while the file holds no items.
void tellPressAdd();
