#pragma once

// "Export with Documents...": asks where, then writes the item file in use and its
// documents as one archive, telling what it wrote and where, or why it could not.
void exportWithDocuments();
