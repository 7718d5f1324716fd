/*
 * Steps the input axes by hand at 60 frames a second and checks how key ramps, analog values and
 * frozen time combine. Each test makes its own axes and keyboard, changes key or analog state, and
 * then runs updates before it reads an axis back by name. The state carries over from one
 * expectation to the next, so the steps inside a test cannot be reordered.
 */
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"

#include <gtest/gtest.h>

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float run(InputAxes& axes, Keyboard& keys, int frames) {
    for (int i = 0; i < frames; ++i)
        axes.update(keys, kFrame);
    return axes.get("Vertical");
}

TEST(InputAxes, RampsUpFallsBackAndSnapsThroughZero) {
    InputAxes axes;
    Keyboard keys;
    keys.setDown(Key::Up, true);
    EXPECT_NEAR(run(axes, keys, 10), 0.5f, 1e-4) << "3 units a second: half way in 1/6 s";
    EXPECT_FLOAT_EQ(run(axes, keys, 20), 1) << "and no further than 1";
    keys.setDown(Key::Up, false);
    EXPECT_NEAR(run(axes, keys, 10), 0.5f, 1e-4) << "released, it falls back at 3 a second";
    keys.setDown(Key::S, true);
    // The axis stood at 0.5. The snap drops that to 0 and one frame then takes it down by 3/60 =
    // 0.05; without the snap it would read 0.45.
    EXPECT_NEAR(run(axes, keys, 1), -0.05f, 1e-4) << "the opposite key snaps to 0 first";
    keys.setDown(Key::W, true);
    EXPECT_NEAR(run(axes, keys, 30), 0, 1e-4) << "both directions held: 0";
}

TEST(InputAxes, HorizontalFromArrowsOrLettersAndFrozenTime) {
    InputAxes axes;
    Keyboard keys;
    keys.setDown(Key::A, true);
    for (int i = 0; i < 60; ++i)
        axes.update(keys, kFrame);
    EXPECT_FLOAT_EQ(axes.get("Horizontal"), -1);
    axes.update(keys, 0);
    keys.setDown(Key::A, false);
    axes.update(keys, 0);
    EXPECT_FLOAT_EQ(axes.get("Horizontal"), -1) << "time scale 0 leaves the axes where they are";
    EXPECT_FLOAT_EQ(axes.get("Jump"), 0);
}

TEST(InputAxes, AnAnalogValueOffCentreWinsThenTheKeysRampFromZero) {
    InputAxes axes;
    Keyboard keys;
    keys.setDown(Key::Up, true);
    // A full second of ramping leaves Vertical at 1, so -0.4 one frame later cannot be a ramp,
    // which moves 0.05 a frame.
    run(axes, keys, 60);
    axes.setAnalog(-0.4f, 0.7f);
    EXPECT_FLOAT_EQ(run(axes, keys, 1), -0.4f) << "at once, over the keys";
    EXPECT_FLOAT_EQ(axes.get("Horizontal"), 0.7f);
    axes.update(keys, 0);
    axes.setAnalog(0, 0);
    axes.update(keys, 0);
    EXPECT_FLOAT_EQ(axes.get("Vertical"), -0.4f) << "frozen time holds it";
    EXPECT_NEAR(run(axes, keys, 1), 0.05f, 1e-5) << "let go: from 0 toward the key";
    EXPECT_FLOAT_EQ(axes.get("Horizontal"), 0) << "no key: straight to 0, no fall-back ramp";
    axes.setAnalog(5, 0);
    EXPECT_FLOAT_EQ(run(axes, keys, 1), 1) << "kept within -1..1";
    axes.reset();
    EXPECT_NEAR(run(axes, keys, 1), 0.05f, 1e-5) << "reset forgets the analog value";
}

} // namespace
} // namespace hh
