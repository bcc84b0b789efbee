#pragma once

class FieldNames;

// The "Set Field Names" dialog: edits the live names; OK saves them.
void editFieldNames(FieldNames& names);
