/*
 * Turns error codes, system error numbers and the error state into Results. File system errors all
 * pass through fileSystemError, which also keeps the underlying reason and its code; other
 * failures carry only their code's text. The two queries at the end tell special cases apart by
 * that reason code.
 */
#include "result.h"

#include <cerrno>
#include <cstring>

Result Result::failure(long code, const QString& file) {
    return {code, errorTextFor(code), file};
}

Result Result::fileSystemError(const QString& reason, const QString& reasonCode,
                               const QString& file) {
    const QString text = errorTextFor(ErrorCode::FileSystemError);
    // A reason of " bad sector " adds " (bad sector)" to the text, and a blank one adds nothing;
    // reason_ keeps it untrimmed.
    Result failed(ErrorCode::FileSystemError,
                  reason.trimmed().isEmpty()
                      ? text
                      : text + QStringLiteral(" (") + reason.trimmed() + QStringLiteral(")"),
                  file);
    failed.reason_ = reason;
    failed.reasonCode_ = reasonCode;
    return failed;
}

Result Result::diskFull(const QString& file) {
    return fileSystemError(
        QStringLiteral("The disk is full: there is no room for the file to grow"),
        QStringLiteral("ENOSPC"), file);
}

Result Result::fromErrno(int error, const QString& file) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return failure(ErrorCode::AccessDenied, file);
    if (isNoRoomErrno(error))
        return diskFull(file);
    // The reason code here is the number in decimal, which isDiskFull does not match, so no-room
    // errors must be taken out before.
    return fileSystemError(QString::fromLocal8Bit(std::strerror(error)), QString::number(error),
                           file);
}

Result Result::fromErrorState(const QString& file) {
    if (errorCode() == ErrorCode::None)
        return {};
    if (errorCode() == ErrorCode::FileSystemError)
        return fileSystemError(fileErrorText(), fileErrorCode(), file);
    return failure(errorCode(), file);
}

bool Result::isDiskFull() const {
    return code_ == ErrorCode::FileSystemError && reasonCode_ == QLatin1String("ENOSPC");
}

bool Result::isInterruptedChange() const {
    return code_ == ErrorCode::FileSystemError && reasonCode_ == QLatin1String("rollback");
}
