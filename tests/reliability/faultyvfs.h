#pragma once

// An SQLite file system for tests that wraps the default one and fails the Nth
// write, sync or truncate from the moment it is armed, once or for good.
namespace FaultyVfs {
enum class Call { Write, Sync, Truncate };

// Makes it the default file system of the process; every later open goes through it.
void install();
void arm(Call call, int nth, bool persistent);
void disarm();
// Whether an armed fault was injected since arm().
bool fired();
} // namespace FaultyVfs
