#pragma once

#include <QString>

// The outcome of the last file or queue operation: 0 is success.
namespace ErrorCode {
enum : long {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InsufficientMemory = 8,
    EntryNotFound = 30,
    FileLocked = 32,
    RecordNotAvailable = 33,
    RecordNotFound = 35,
    InvalidDataFile = 36,
    FileNotOpen = 37,
    InvalidKeyFile = 38,
    DuplicateKey = 40,
    RecordHeld = 43,
    InvalidFilename = 45,
    KeyFileMustBeRebuilt = 46,
    InvalidRecordDeclaration = 47,
    FileAlreadyOpen = 52,
    NoCreateAttribute = 54,
    ExclusiveAccessRequired = 63,
    SharingViolation = 64,
    FileSystemError = 90,
    // Ends of a conversion of an older file that wrote nothing.
    Cancelled = 91,
    PasswordNeeded = 92,
    WrongPassword = 93,
};
}

long errorCode();
QString errorText();
// Only meaningful for FileSystemError: the underlying layer's own words and code.
QString fileErrorText();
QString fileErrorCode();

QString errorTextFor(long code);
// The error text, followed for a file system error by the underlying layer's own words,
// which say what went wrong: "File System Error (The disk is full: ...)".
QString errorTextWithReason();

void setError(long code);
void setFileSystemError(const QString& message, const QString& code);
void clearError();
// A write that failed for want of space on the disk: 90, "The disk is full".
void setDiskFullError();
bool errorIsDiskFull();
// Whether a system error number says there is no room for a file to grow.
bool isNoRoomErrno(int error);
// The error state a failed system call sets from its error number.
void setErrnoError(int error);

// The error state as it is now, set again by restore() after steps that set their own.
struct KeptError {
    KeptError();
    // A state of its own rather than the current one, for work on threads of its own.
    explicit KeptError(long failure, QString message = {}, QString messageCode = {});
    // 90, "The disk is full".
    static KeptError diskFull();
    void restore() const;
    long code;
    QString fileMessage;
    QString fileCode;
};
