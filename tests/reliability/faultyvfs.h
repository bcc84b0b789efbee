#pragma once

// An SQLite file system for tests that wraps the default one and fails the Nth
// write, sync, truncate or long read from the moment it is armed, once or for good.
namespace FaultyVfs {
// A long read is one of more than 64 KiB, more than any page: the copy of a whole file
// reads so, the storage engine's own reads never do.
enum class Call { Write, Sync, Truncate, LongRead };

// Makes it the default file system of the process; every later open goes through it.
void install();
void arm(Call call, int nth, bool persistent);
void disarm();
// Whether an armed fault was injected since arm().
bool fired();
} // namespace FaultyVfs
