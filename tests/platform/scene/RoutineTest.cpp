// Timed routines: waits in game time, end of frame, and how routines end.
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace hh::test {
namespace {

/// Waits `seconds` of game time once and notes the real time at which it woke.
struct Sleeper : Component {
    // Read when the routine starts, so a test may still change it after adding the component and
    // before the first step.
    float seconds = 3;
    std::optional<float> wokeAt;
    // 1 means the routine reached its wait, 2 that it woke from it.
    int steps = 0;
    void onStart() override { startRoutine(sleep()); }
    Routine sleep() {
        ++steps;
        co_await waitSeconds(seconds);
        ++steps;
        // Frames times the fixed frame length give real time, which the time scale does not touch.
        wokeAt = static_cast<float>(engine().time().frame) * engine().fixedFrameTime();
    }
};

struct TimeScaleCase {
    float scale;
    float waitSeconds;
    std::optional<float> wakesAfterReal; ///< real seconds, none: never wakes
};

void PrintTo(const TimeScaleCase& c, std::ostream* os) {
    *os << "scale " << c.scale << ", wait " << c.waitSeconds << " s";
}

class RoutineTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(RoutineTimeScale, WaitFollowsGameTime) {
    const TimeScaleCase& c = GetParam();
    TestWorld world;
    world.engine().setTimeScale(c.scale);
    auto& s = world.scene().createObject("sleeper").addComponent<Sleeper>();
    s.seconds = c.waitSeconds;
    // Twenty seconds leave room for the slowest case that wakes, 3 / 0.4343 or about 6.9 s, so a
    // count of 1 means the routine is still waiting.
    world.simulate(20);
    EXPECT_EQ(s.steps, c.wakesAfterReal ? 2 : 1);
    if (c.wakesAfterReal) {
        ASSERT_TRUE(s.wokeAt);
        // A wait can end only on a frame, so the wake may lie a little off the exact time; two
        // frames at 60 per second are allowed.
        EXPECT_NEAR(*s.wokeAt, *c.wakesAfterReal, 2.0f / 60.0f);
    }
}

// At scale 0 game time stands still and the wait never ends. A wait of 0 seconds still suspends
// the routine, which then wakes in a later frame and not inside the starting call.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, 3.0f, 3.0f},
                                           TimeScaleCase{0.4343f, 3.0f, 3.0f / 0.4343f}, // ~6.9 s
                                           TimeScaleCase{0.0f, 3.0f, std::nullopt},
                                           TimeScaleCase{1.0f, 0.0f, 2.0f / 60.0f})); // next frame

TEST(Routine, FirstStepRunsInsideTheStartingCall) {
    TestWorld world;
    auto& s = world.scene().createObject("sleeper").addComponent<Sleeper>();
    world.step(1);
    EXPECT_EQ(s.steps, 1);
}

TEST(Routine, EndOfFrameWaitResumesAfterTheAfterFrameCalls) {
    struct Toggler : Component {
        std::vector<std::string> seen;
        bool flag = false;
        void onFrame() override {
            if (engine().time().frame == 1) {
                // Switched on and off in one frame: the end-of-frame step sees the last state.
                flag = true;
                // This routine suspends while the flag is true, but it reads the flag on waking,
                // when it is already false. That is why both entries say "saved off".
                startRoutine(save());
                flag = false;
                startRoutine(save());
            }
        }
        void onAfterFrame() override { seen.push_back("after"); }
        Routine save() {
            co_await endOfFrame();
            seen.push_back(flag ? "saved on" : "saved off");
        }
    };
    TestWorld world;
    auto& t = world.scene().createObject("t").addComponent<Toggler>();
    world.step(2);
    EXPECT_EQ(t.seen, (std::vector<std::string>{"after", "saved off", "saved off", "after"}));
}

TEST(Routine, EndsWithItsObjectAndOnAnError) {
    struct Faulty : Component {
        int steps = 0;
        Routine run() {
            ++steps;
            co_await nextFrame();
            ++steps;
            throw std::runtime_error("gearbox jammed");
        }
        // The counter lives outside the component, because the test reads it after the object is
        // destroyed.
        Routine forever(int* counter) {
            for (;;) {
                ++*counter;
                co_await nextFrame();
            }
        }
    };
    LogCapture log;
    TestWorld world;
    SceneObject& o = world.scene().createObject("truck");
    auto& f = o.addComponent<Faulty>();
    // Runs up to the first wait at once, so steps is 1 before the world has stepped.
    f.startRoutine(f.run());
    int ticks = 0;
    f.startRoutine(f.forever(&ticks));
    world.step(3);
    // One step at the start and one in the next frame, which then throws. The two frames after
    // that do not resume the routine, so the error is logged once.
    EXPECT_EQ(f.steps, 2) << "an error ends the routine for good";
    EXPECT_EQ(log.count("Error in"), 1);
    EXPECT_EQ(log.count("gearbox jammed"), 1);
    // One tick inside the starting call and one for each of the three frames; the other routine's
    // error does not stop this one.
    EXPECT_EQ(ticks, 4);

    o.destroy();
    world.step(3);
    // One more step in the frame whose end destroys the object, then none.
    EXPECT_EQ(ticks, 5) << "a routine ends with its object";
}

} // namespace
} // namespace hh::test
