/*
 * Sits between SQLite and the default file system and makes chosen calls return an I/O error. Once
 * installed, it pairs each file SQLite opens with a real one and hands the calls on to that,
 * except for syncs, which end here. Arming sets the kind of call and the count at which it fails;
 * the read, write, truncate and sync functions ask injectFor() before anything else happens. There
 * is one fault for the whole process, so calls on a database and on its journal are counted
 * together.
 */
#include "faultyvfs.h"

#include <sqlite3.h>

namespace {
struct Fault {
    bool armed = false;
    FaultyVfs::Call call = FaultyVfs::Call::Write;
    // Counted from 1, over calls of the armed kind only.
    int nth = 0;
    bool persistent = false;
    int seen = 0;
    bool fired = false;
} fault;

// SQLite allocates this and knows it only as a sqlite3_file, so base must stay the first member
// for the casts to hold.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

// Null until install() has run, which also uses it to tell a second call.
sqlite3_vfs* realVfs = nullptr;

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<WrappedFile*>(f)->real;
}

bool injectFor(FaultyVfs::Call call) {
    if (!fault.armed || fault.call != call)
        return false;
    ++fault.seen;
    // With nth 3, a single fault fails the third call only; a persistent one fails the third and
    // each one after it.
    const bool fail = fault.persistent ? fault.seen >= fault.nth : fault.seen == fault.nth;
    fault.fired = fault.fired || fail;
    return fail;
}

// Frees what wrappedOpen() allocated, even when the real close reports an error, since SQLite does
// not use the handle again.
int wrappedClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return rc;
}
int wrappedRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    // The size is tested first, so that shorter reads are not counted. A read of exactly 65536
    // bytes is not long; one of 65537 is.
    if (amount > (1 << 16) && injectFor(FaultyVfs::Call::LongRead))
        return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int wrappedWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // A failed write stops here, so none of its bytes reach the real file.
    if (injectFor(FaultyVfs::Call::Write))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int wrappedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (injectFor(FaultyVfs::Call::Truncate))
        return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
// A sync that does not fail goes no further: these tests cut no power, and the disk's
// flushes were most of their time.
int wrappedSync(sqlite3_file*, int) {
    return injectFor(FaultyVfs::Call::Sync) ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int wrappedFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int wrappedLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int wrappedUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int wrappedCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int wrappedFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int wrappedSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int wrappedDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory and no memory mapping, which rollback journals never need.
const sqlite3_io_methods wrappedMethods = {
    1,
    wrappedClose,
    wrappedRead,
    wrappedWrite,
    wrappedTruncate,
    wrappedSync,
    wrappedFileSize,
    wrappedLock,
    wrappedUnlock,
    wrappedCheckReservedLock,
    wrappedFileControl,
    wrappedSectorSize,
    wrappedDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int wrappedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(f);
    // SQLite calls xClose after a failed open if the methods are set. They stay null until the
    // real file is open, so wrappedClose() never meets a missing one.
    wrapped->base.pMethods = nullptr;
    wrapped->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    if (!wrapped->real)
        return SQLITE_NOMEM;
    // Cleared so that after a failed open it shows whether the real file system set its methods
    // and wants a close.
    wrapped->real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (wrapped->real->pMethods)
            wrapped->real->pMethods->xClose(wrapped->real);
        sqlite3_free(wrapped->real);
        return rc;
    }
    wrapped->base.pMethods = &wrappedMethods;
    return SQLITE_OK;
}

// Here and in the functions below, the real file system gets its own structure and not the
// wrapper's, as it may keep data there.
int wrappedDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs->xDelete(realVfs, name, syncDir);
}
int wrappedAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int wrappedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
int wrappedRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int wrappedSleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int wrappedCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int wrappedGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}

// SQLite keeps a pointer to this after registration, so it has to live as long as the process.
sqlite3_vfs faultyVfs;
} // namespace

void FaultyVfs::install() {
    // A second run would find the wrapper itself as the default, and its calls would then go round
    // in circles.
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    faultyVfs = sqlite3_vfs{};
    // Version 1 tells SQLite not to look for the later members, which stay null.
    faultyVfs.iVersion = 1;
    // The size SQLite allocates for each file; the real file's part is allocated in wrappedOpen().
    faultyVfs.szOsFile = sizeof(WrappedFile);
    faultyVfs.mxPathname = realVfs->mxPathname;
    faultyVfs.zName = "faulty";
    faultyVfs.xOpen = wrappedOpen;
    faultyVfs.xDelete = wrappedDelete;
    faultyVfs.xAccess = wrappedAccess;
    faultyVfs.xFullPathname = wrappedFullPathname;
    faultyVfs.xRandomness = wrappedRandomness;
    faultyVfs.xSleep = wrappedSleep;
    faultyVfs.xCurrentTime = wrappedCurrentTime;
    faultyVfs.xGetLastError = wrappedGetLastError;
    // The 1 makes it the default, for connections that name no file system.
    sqlite3_vfs_register(&faultyVfs, 1);
}

void FaultyVfs::arm(Call call, int nth, bool persistent) {
    // Replaces the whole state, so the count and the fired mark start anew.
    fault = Fault{true, call, nth, persistent, 0, false};
}

void FaultyVfs::disarm() {
    // The fired mark is kept, so a test can still ask for it afterwards. Files already open go on
    // through the wrapper.
    fault.armed = false;
}

bool FaultyVfs::fired() {
    return fault.fired;
}
