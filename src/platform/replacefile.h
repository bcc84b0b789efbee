#pragma once

#include <QString>

// Moves the whole file `whole` onto `target` in one rename, after syncing it, and syncs the
// folder, so that at every moment target is either its old file or the new one. A journal
// of the old file beside target goes first: it must never be played against the new one.
// On failure `whole` is removed, target is as it was and the error state says why.
bool replaceFileWith(const QString& target, const QString& whole);

// A name for a new file beside target, not yet taken: hidden, in the same folder, so that
// it can be renamed onto target. Empty, with the error state set, when the folder cannot
// be written. The caller holds the lock of target: a new file an earlier run left beside it
// was left by a crash, and goes.
QString reserveNameBeside(const QString& target);
