#pragma once

// The name of an SQLite file system that gathers a file's writes at following offsets into
// large ones, over whatever file system is the default when a file is opened. For files that
// are written from start to end, as a copy is: one write for many pages.
const char* writeCombiningVfs();
