/*
 * Keeps one error state for the whole process, made of a code and the underlying layer's message
 * and code text, and puts it into words. The setters replace all three parts together, so an old
 * message never stays behind under a new code. System error numbers are sorted into access denied,
 * disk full or a general file system error. KeptError carries a state outside the shared one,
 * either copied from it or built from given values, until restore() puts it in place.
 */
#include "errorstate.h"

#include <cerrno>
#include <cstring>

#include <QHash>

namespace {
struct ErrorState {
    long code = 0;
    QString fileMessage;
    QString fileCode;
};

// Never destroyed: files closed by static destructors still set it.
ErrorState& state() {
    static auto* s = new ErrorState;
    return *s;
}
} // namespace

QString errorTextFor(long code) {
    static const QHash<long, QString> texts = {
        {ErrorCode::FileNotFound, "File Not Found"},
        {ErrorCode::PathNotFound, "Path Not Found"},
        {ErrorCode::TooManyOpenFiles, "Too Many Open Files"},
        {ErrorCode::AccessDenied, "Access Denied"},
        {ErrorCode::InsufficientMemory, "Insufficient Memory"},
        {ErrorCode::EntryNotFound, "Entry Not Found"},
        {ErrorCode::FileLocked, "File Is Already Locked"},
        {ErrorCode::RecordNotAvailable, "Record Not Available"},
        {ErrorCode::RecordNotFound, "Record Not Found"},
        {ErrorCode::InvalidDataFile, "Invalid Data File"},
        {ErrorCode::FileNotOpen, "File Not Open"},
        {ErrorCode::InvalidKeyFile, "Invalid Key File"},
        {ErrorCode::DuplicateKey, "Creates Duplicate Key"},
        {ErrorCode::RecordHeld, "Record Is Already Held"},
        {ErrorCode::InvalidFilename, "Invalid Filename"},
        {ErrorCode::KeyFileMustBeRebuilt, "Key File Must Be Rebuilt"},
        {ErrorCode::InvalidRecordDeclaration, "Invalid Record Declaration"},
        {ErrorCode::FileAlreadyOpen, "File Already Open"},
        {ErrorCode::NoCreateAttribute, "No Create Attribute"},
        {ErrorCode::ExclusiveAccessRequired, "Exclusive Access Required"},
        {ErrorCode::SharingViolation, "Sharing Violation"},
        {ErrorCode::FileSystemError, "File System Error"},
        {ErrorCode::Cancelled, "Cancelled"},
        {ErrorCode::PasswordNeeded, "Password Needed"},
        {ErrorCode::WrongPassword, "Wrong Password"},
    };
    // A code without an entry, ErrorCode::None among them, gives an empty text.
    return texts.value(code);
}

long errorCode() {
    return state().code;
}
QString errorText() {
    return errorTextFor(state().code);
}
QString errorTextWithReason() {
    const QString reason = fileErrorText().trimmed();
    // The reason is added only to the general code, and a blank one is dropped so that no empty
    // brackets appear.
    if (errorCode() != ErrorCode::FileSystemError || reason.isEmpty())
        return errorText();
    return errorText() + QStringLiteral(" (") + reason + QStringLiteral(")");
}
QString fileErrorText() {
    return state().fileMessage;
}
QString fileErrorCode() {
    return state().fileCode;
}

void setError(long code) {
    state() = ErrorState{code, {}, {}};
}

void setFileSystemError(const QString& message, const QString& code) {
    state() = ErrorState{ErrorCode::FileSystemError, message, code};
}

void clearError() {
    setError(ErrorCode::None);
}

void setDiskFullError() {
    // The wording and the ENOSPC mark come from one place, so a state built on its own matches the
    // one set here.
    KeptError::diskFull().restore();
}

bool isNoRoomErrno(int error) {
    // A limit on the size of files or on the user's share of the disk ends a write alike.
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

void setErrnoError(int error) {
    // The no-room numbers must be caught before the last branch, which stores the number as text;
    // errorIsDiskFull() would not recognise that.
    if (error == EACCES || error == EPERM || error == EROFS)
        setError(ErrorCode::AccessDenied);
    else if (isNoRoomErrno(error))
        setDiskFullError();
    else
        setFileSystemError(QString::fromLocal8Bit(std::strerror(error)), QString::number(error));
}

bool errorIsDiskFull() {
    // Compares with the name diskFull() stores, so a write ended by EDQUOT or EFBIG counts as well
    // once setErrnoError() has handled it.
    return errorCode() == ErrorCode::FileSystemError && fileErrorCode() == QLatin1String("ENOSPC");
}

// Takes copies, so later calls to setError() leave this object unchanged.
KeptError::KeptError()
    : code(state().code), fileMessage(state().fileMessage), fileCode(state().fileCode) {}

// Does not touch the shared state until restore() is called.
KeptError::KeptError(long failure, QString message, QString messageCode)
    : code(failure), fileMessage(std::move(message)), fileCode(std::move(messageCode)) {}

KeptError KeptError::diskFull() {
    return KeptError(ErrorCode::FileSystemError,
                     QStringLiteral("The disk is full: there is no room for the file to grow"),
                     QStringLiteral("ENOSPC"));
}

void KeptError::restore() const {
    // Overwrites whatever was set since, and also brings back success if the kept code was None.
    state() = ErrorState{code, fileMessage, fileCode};
}
