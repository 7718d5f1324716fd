// Coin arithmetic: the balance never wraps around.
#include "progress/Coins.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace hh::test {
namespace {

// Adds pairs of ints near and far from the limits and expects a sum outside the range to stop at
// the nearer end.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Coins, AdditionSaturatesAtTheEndsOfTheRange) {
    struct Case {
        int balance, amount, expected;
    };
    // 2147480000 + 14000 passes the maximum of 2147483647 and is held there, while kMax + kMin
    // fits and gives -1.
    const Case cases[] = {
        {1400, 14000, 15400},        {100, -30, 70},
        {2147480000, 14000, kMax},   {kMax, 1, kMax},
        {kMax, kMax, kMax},          {kMin + 5, -10, kMin},
        {kMin, kMin, kMin},          {kMax, kMin, -1},
        {kMax - 14000, 14000, kMax}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(addCoins(c.balance, c.amount), c.expected);
    }
}

} // namespace
} // namespace hh::test
