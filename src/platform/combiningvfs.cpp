/*
 * Puts an SQLite file system in front of the default one that joins writes following each other
 * into one larger write. A write lands in the file's buffer, and flush() hands the buffer to the
 * real file when a write does not follow on, when the buffer would overflow, or before a read,
 * truncate, sync, size query or close. The file system's other calls go straight to the default.
 */
#include "combiningvfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {
// The default file system writes at most 128 KiB at once.
constexpr int bufferSize = 1 << 16;

// SQLite allocates this structure from szOsFile and knows it as an sqlite3_file, so base must stay
// the first member for the cast in own() to hold. The real file's handle and the buffer are
// allocated apart by combiningOpen() and freed by combiningClose().
struct CombiningFile {
    sqlite3_file base;
    sqlite3_file* real;
    char* buffer;
    sqlite3_int64 start; // where the buffered bytes go
    int used;
};

CombiningFile& own(sqlite3_file* f) {
    return *reinterpret_cast<CombiningFile*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return own(f).real;
}

int flush(sqlite3_file* f) {
    CombiningFile& file = own(f);
    if (file.used == 0)
        return SQLITE_OK;
    const int used = file.used;
    // Cleared before the write, so the buffer counts as empty whatever the result; a failure
    // reaches the caller through the returned code.
    file.used = 0;
    return file.real->pMethods->xWrite(file.real, file.buffer, used, file.start);
}

int combiningClose(sqlite3_file* f) {
    // Nothing is left to write here: the copy is synced, which flushes, before it closes.
    flush(f);
    sqlite3_file* r = real(f);
    // The handle of the real file is freed here, after its close; the outer one belongs to SQLite.
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    sqlite3_free(own(f).buffer);
    return rc;
}
int combiningRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    // The range asked for may still lie in the buffer, where the real file cannot see it.
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int combiningWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    CombiningFile& file = own(f);
    // Pages of 4096 bytes in a row fill the 65536 bytes with 16 of them; the 17th writes those out
    // and starts a new run at its own offset.
    if (file.used > 0 && (offset != file.start + file.used || file.used + amount > bufferSize)) {
        const int rc = flush(f);
        if (rc != SQLITE_OK)
            return rc;
    }
    // The buffer is empty by now, since such an amount also met the overflow test above, so this
    // write keeps its place in the order.
    if (amount > bufferSize)
        return file.real->pMethods->xWrite(file.real, data, amount, offset);
    if (file.used == 0)
        file.start = offset;
    std::memcpy(file.buffer + file.used, data, std::size_t(amount));
    file.used += amount;
    return SQLITE_OK;
}
int combiningTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Buffered bytes written after the cut could make the file longer again.
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xTruncate(real(f), size);
}
int combiningSync(sqlite3_file* f, int flags) {
    // A sync promises that earlier writes are on disk, so the buffered ones must reach the real
    // file first.
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xSync(real(f), flags);
}
int combiningFileSize(sqlite3_file* f, sqlite3_int64* size) {
    // Buffered bytes may lie past the end of the real file and have to count in its size.
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : real(f)->pMethods->xFileSize(real(f), size);
}
int combiningLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int combiningUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int combiningCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int combiningFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int combiningSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int combiningDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory and no memory mapping, which a rollback journal never needs.
const sqlite3_io_methods combiningMethods = {
    1,
    combiningClose,
    combiningRead,
    combiningWrite,
    combiningTruncate,
    combiningSync,
    combiningFileSize,
    combiningLock,
    combiningUnlock,
    combiningCheckReservedLock,
    combiningFileControl,
    combiningSectorSize,
    combiningDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs* underlying() {
    // Null asks for the default file system, looked up anew at each call.
    return sqlite3_vfs_find(nullptr);
}

int combiningOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* vfs = underlying();
    CombiningFile& file = own(f);
    // SQLite closes a file whose pMethods is set even when its open failed. It stays null until
    // everything has succeeded, so the failure paths below must free what they allocated.
    file.base.pMethods = nullptr;
    file.used = 0;
    file.start = 0;
    file.buffer = static_cast<char*>(sqlite3_malloc(bufferSize));
    // The default file system tells how large its own file structure is.
    file.real = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (!file.buffer || !file.real) {
        // Either one may be null here, which sqlite3_free() accepts.
        sqlite3_free(file.buffer);
        sqlite3_free(file.real);
        return SQLITE_NOMEM;
    }
    file.real->pMethods = nullptr;
    const int rc = vfs->xOpen(vfs, name, file.real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // By the same rule of SQLite, a failed open that left methods behind must still be closed.
        if (file.real->pMethods)
            file.real->pMethods->xClose(file.real);
        sqlite3_free(file.real);
        sqlite3_free(file.buffer);
        return rc;
    }
    file.base.pMethods = &combiningMethods;
    return SQLITE_OK;
}

int combiningDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // The default file system is passed in place of this one, because it may keep data of its own
    // in that structure.
    return underlying()->xDelete(underlying(), name, syncDir);
}
int combiningAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return underlying()->xAccess(underlying(), name, flags, out);
}
int combiningFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return underlying()->xFullPathname(underlying(), name, size, out);
}
int combiningRandomness(sqlite3_vfs*, int size, char* out) {
    return underlying()->xRandomness(underlying(), size, out);
}
int combiningSleep(sqlite3_vfs*, int microseconds) {
    return underlying()->xSleep(underlying(), microseconds);
}
int combiningCurrentTime(sqlite3_vfs*, double* out) {
    return underlying()->xCurrentTime(underlying(), out);
}
int combiningGetLastError(sqlite3_vfs*, int size, char* out) {
    return underlying()->xGetLastError(underlying(), size, out);
}

sqlite3_vfs makeVfs() {
    sqlite3_vfs v{};
    v.iVersion = 1;
    v.szOsFile = sizeof(CombiningFile);
    v.mxPathname = underlying()->mxPathname;
    v.zName = "trovella-combining";
    v.xOpen = combiningOpen;
    v.xDelete = combiningDelete;
    v.xAccess = combiningAccess;
    v.xFullPathname = combiningFullPathname;
    v.xRandomness = combiningRandomness;
    v.xSleep = combiningSleep;
    v.xCurrentTime = combiningCurrentTime;
    v.xGetLastError = combiningGetLastError;
    return v;
}
} // namespace

const char* writeCombiningVfs() {
    // SQLite keeps the pointer to this structure, so it must live as long as the program. The 0
    // below keeps it from becoming the default, as underlying() would then find this file system
    // itself and its calls would go round in circles. Null comes back when the registration
    // failed.
    static sqlite3_vfs vfs = makeVfs();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}
