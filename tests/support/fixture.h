#pragma once

#include "qtprinting.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

// Every test fails when a window its script expected never appeared.
class TrovellaTest : public testing::Test {
protected:
    void TearDown() override { script().failUnanswered(); }
};

template <typename Param>
class TrovellaTestWithParam : public TrovellaTest, public testing::WithParamInterface<Param> {};
