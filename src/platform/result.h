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
    // The error state as it is now, its text told with the underlying layer's reason.
    static Result fromErrorState(const QString& file = {});

    bool ok() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    long code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& file() const { return file_; }

private:
    long code_ = ErrorCode::None;
    QString message_;
    QString file_;
};
