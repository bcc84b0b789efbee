#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// Moves the whole file `whole` onto `target` in one rename, after syncing it, and syncs the
// folder, so that at every moment target is either its old file or the new one. A journal
// of the old file beside target goes first: it must never be played against the new one.
// On failure `whole` is removed, target is as it was and the error state says why.
bool replaceFileWith(const QString& target, const QString& whole);

// Writes bytes into a new file beside target and moves it onto target as above, holding
// target's lock meanwhile; target is never one of sources. False, with the error state set
// and target as it was, when it could not be written.
bool replaceFileWithBytes(const QString& target, const QByteArray& bytes,
                          const QStringList& sources);

// A name for a new file beside target, not yet taken: hidden, in the same folder, so that
// it can be renamed onto target. Empty, with the error state set, when the folder cannot
// be written. The caller holds the lock of target: a new file an earlier run left beside it
// was left by a crash, and goes.
QString reserveNameBeside(const QString& target);

// Whether the two names are of one file: the same device and inode, whatever names or
// links lead there. Names of which one does not exist are of one file when their absolute
// paths are the same.
bool isSameFile(const QString& a, const QString& b);

// What a command holds on the file it replaces, from before it begins the new file until
// the new one has the name: the lock of that name, which a running program holds on the
// item file it has open. Given back when it goes.
class ReplacementLock {
public:
    ReplacementLock();
    ~ReplacementLock();
    ReplacementLock(const ReplacementLock&) = delete;
    ReplacementLock& operator=(const ReplacementLock&) = delete;

    // Takes the lock of target; false, with the error state set, when target is one of
    // sources (64 "Sharing Violation") or a program holds its lock (32 "File Is Already
    // Locked").
    bool take(const QString& target, const QStringList& sources);
    // Gives the lock back before a writer that takes it itself, as an item file does.
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
};

// The same for a writer that takes the lock of target itself, as an item file does: the
// lock is given back at once, and the writer refuses a target locked meanwhile.
bool mayReplace(const QString& target, const QStringList& sources);

// What the user is told of a target take() refused, for the error state it left: "<target>
// is open in Trovella Manager and can't be replaced." or "<target> is the file being
// converted."; empty for any other state.
QString replacementRefusal(const QString& target);
