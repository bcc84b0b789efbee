#pragma once

// The "Set Field Names" dialog: edits the live names; OK saves them.
void editFieldNames();
