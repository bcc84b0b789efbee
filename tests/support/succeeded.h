#pragma once

#include "platform/result.h"

#include <gtest/gtest.h>

// EXPECT_TRUE(succeeded(file.open())): a failure shows its text and file.
inline testing::AssertionResult succeeded(const Result& done) {
    if (done)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << done.message().toStdString() << " (" << done.file().toStdString() << ")";
}
