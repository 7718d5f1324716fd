// The clock texts of the run and the finish menu.
#include "level/ClockText.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(ClockText, RunningClock) {
    struct Case {
        double elapsed;
        float minutes, seconds;
        const char* text;
    };
    // Parts of a second are dropped, so 59.999 stays at 59 and does not roll over to a minute.
    // Minutes have no upper wrap: 6000.5 seconds is 100 minutes and reads "100:00", wider than two
    // digits.
    for (Case c : {Case{0, 0, 0, "00:00"}, Case{0.99, 0, 0, "00:00"}, Case{59.999, 0, 59, "00:59"},
                   Case{61.7, 1, 1, "01:01"}, Case{599.9, 9, 59, "09:59"},
                   Case{600, 10, 0, "10:00"}, Case{6000.5, 100, 0, "100:00"}}) {
        SCOPED_TRACE(c.elapsed);
        ClockReading r = readClock(c.elapsed);
        EXPECT_EQ(r.minutes, c.minutes);
        EXPECT_EQ(r.seconds, c.seconds);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(ClockText, FinishMenuTimeAndPlainNumbers) {
    EXPECT_EQ(finishTimeText(3, 7), "03:07");
    EXPECT_EQ(finishTimeText(0, 0), "00:00");
    EXPECT_EQ(finishTimeText(10, 59.9f), "10:59") << "seconds are cut, not rounded";
    EXPECT_EQ(finishTimeText(2.5f, 10), "02.5:10") << "a stored fraction shows as stored";
    EXPECT_EQ(plainNumber(99), "99");
    // Negative zero must lose its sign in the text.
    EXPECT_EQ(plainNumber(-0.0f), "0");
    EXPECT_EQ(plainNumber(466.5f), "466.5");
    // 2 to the power 24, which default stream formatting would shorten to exponent form; every
    // digit is expected here.
    EXPECT_EQ(plainNumber(16777216.0f), "16777216");
}

} // namespace
} // namespace hh::test
