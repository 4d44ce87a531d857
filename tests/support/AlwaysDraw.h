#pragma once
// A scripted integer draw for the decision rules: always `value`, and a failure when the rule
// asks for a range that cannot hold it.
#include <gtest/gtest.h>

#include "players/ShotModel.h"

namespace rp::testing {

inline IntDraw Always(int value) {
  return [value](int a, int b) {
    EXPECT_GE(value, a);
    EXPECT_LT(value, b);
    return value;
  };
}

}  // namespace rp::testing
