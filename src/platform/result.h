#pragma once

#include "errorstate.h"

#include <QString>

// How an operation on a file ended: success, or one of the error codes with the text the
// user is told and the file it concerns. It must be looked at: ignoring one does not build.
class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;
    Result(long code, QString message, QString file = {})
        : code_(code), message_(std::move(message)), file_(std::move(file)) {}
    // A failure told by its code's own text.
    static Result failure(long code, const QString& file = {});
    // A file system error: its text followed by the underlying layer's own words, which say
    // what went wrong, and that layer's code (as "ENOSPC").
    static Result fileSystemError(const QString& reason, const QString& reasonCode,
                                  const QString& file = {});
    // 90, "The disk is full".
    static Result diskFull(const QString& file = {});
    // The failure a system call's error number gives.
    static Result fromErrno(int error, const QString& file = {});
    // The error state as it is now, its text told with the underlying layer's reason.
    static Result fromErrorState(const QString& file = {});

    bool ok() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    long code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& file() const { return file_; }
    // Only for a file system error: the underlying layer's own words and code.
    const QString& reason() const { return reason_; }
    const QString& reasonCode() const { return reasonCode_; }
    bool isDiskFull() const;
    // A file holding a change a crash or a full disk left unfinished (90, "rollback"):
    // opening it for writing rolls the change back.
    bool isInterruptedChange() const;

private:
    long code_ = ErrorCode::None;
    QString message_;
    QString file_;
    QString reason_;
    QString reasonCode_;
};
