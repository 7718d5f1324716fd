/*
 * Runs CanvasSize::fit over a table of page sizes and pixel ratios and compares each drawn width
 * and height with the whole numbers expected.
 */
#include "platform/render/gl/CanvasSize.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace hh {
namespace {

TEST(CanvasSize, FollowsThePageAtAtMostTwoPixelsAPointAndTheLongerSideCapped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double cssWidth, cssHeight, ratio;
        CanvasSize drawn;
    };
    // Worked through for the capped row: 1366 x 1024 at ratio 2 asks for 2732 x 2048, so both
    // sides shrink by 1920 / 2732, and the height of 1439.3 becomes 1439. A phone's ratio of 3 is
    // cut to 2 first, so 390 x 844 gives 780 x 1688.
    for (const Case& c : {
             Case{"a plain display draws the page's size", 1280, 720, 1, {1280, 720}},
             Case{"a phone at 3x draws at 2x, portrait", 390, 844, 3, {780, 1688}},
             Case{"and the same phone turned", 844, 390, 3, {1688, 780}},
             Case{"a ratio between 1 and 2 stands", 412, 915, 1.75, {721, 1601}},
             Case{"the longer side stops at 1920, the shape kept", 1366, 1024, 2, {1920, 1439}},
             Case{"also on a plain display", 2560, 1440, 1, {1920, 1080}},
             Case{"a zoomed-out page draws fewer pixels", 1000, 500, 0.5, {500, 250}},
             Case{"a ratio not above 0 counts as 1", 640, 360, 0, {640, 360}},
             Case{"nor does a ratio that is not a number", 640, 360, nan, {640, 360}},
             Case{"fractions of CSS pixels round", 390.4, 843.6, 1, {390, 844}},
             Case{"a page with no room still draws a pixel", 0, 0, 2, {1, 1}},
             Case{"as does a canvas of no height", 800, 0, 1, {800, 1}},
         }) {
        // The rows share the two checks below, so the trace tells which one failed.
        SCOPED_TRACE(c.what);
        const CanvasSize drawn = CanvasSize::fit(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(drawn.width, c.drawn.width);
        EXPECT_EQ(drawn.height, c.drawn.height);
    }
}

} // namespace
} // namespace hh
