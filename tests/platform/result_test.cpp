/*
 * Checks that a Result carries a code, a text and a file on failure and none of them on success.
 * It can be built directly or taken from the current error state, which a KeptError puts in place
 * first.
 */
#include "platform/errorstate.h"
#include "platform/result.h"
#include "qtprinting.h"

#include <gtest/gtest.h>

TEST(Result, SuccessHoldsNoCodeNoTextNoFile) {
    const Result done;
    EXPECT_TRUE(done.ok());
    EXPECT_TRUE(bool(done));
    EXPECT_EQ(done.code(), ErrorCode::None);
    EXPECT_EQ(done.message(), QString());
    EXPECT_EQ(done.file(), QString());
}

TEST(Result, FailureKeepsItsCodeTextAndFile) {
    const Result failed(ErrorCode::AccessDenied, QStringLiteral("Home.zip was not written"),
                        QStringLiteral("Home.zip"));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(bool(failed));
    EXPECT_EQ(failed.code(), ErrorCode::AccessDenied);
    EXPECT_EQ(failed.message(), QStringLiteral("Home.zip was not written"));
    EXPECT_EQ(failed.file(), QStringLiteral("Home.zip"));
}

// Each row restores a kept error and then reads it back as a Result, so the order of the two calls
// matters. The disk-full state has the general file system code, and only its text tells the
// cause.
TEST(Result, TakesTheErrorStateAsItIsNow) {
    const struct {
        KeptError state;
        long code;
        QString message;
    } rows[] = {
        {KeptError(ErrorCode::None), ErrorCode::None, {}},
        {KeptError(ErrorCode::FileNotFound), ErrorCode::FileNotFound,
         QStringLiteral("File Not Found")},
        {KeptError::diskFull(), ErrorCode::FileSystemError,
         QStringLiteral("File System Error (The disk is full: there is no room for the file to "
                        "grow)")},
    };
    for (const auto& row : rows) {
        row.state.restore();
        const Result taken = Result::fromErrorState(QStringLiteral("Home.trv"));
        EXPECT_EQ(taken.ok(), row.code == ErrorCode::None);
        EXPECT_EQ(taken.code(), row.code);
        EXPECT_EQ(taken.message(), row.message);
        // The file name passed in is dropped when there is no error.
        EXPECT_EQ(taken.file(), row.code == ErrorCode::None ? QString() : "Home.trv");
    }
    // The last row leaves a disk-full error behind, which later tests would otherwise find.
    clearError();
}
