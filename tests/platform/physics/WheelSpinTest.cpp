// The visible wheel's spin angle after a step: the previous angle plus the step's turn, wrapped
// into [0, 360) degrees, forwards and backwards, by a little or by many turns.
#include "platform/physics/bullet/WheelSolver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace hh::test {
namespace {

TEST(WheelSpin, AngleWrapsIntoOneTurn) {
    constexpr float kDt = 0.02f;
    constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180;
    struct Case {
        float start;       ///< degrees
        float turnPerStep; ///< degrees
        float expected;    ///< degrees
    } cases[] = {
        {10, 20, 30},    {350, 20, 10}, {10, -20, 350},      {0, 360, 0},    {90, 1080, 90},
        {90, -1080, 90}, {0, -360, 0},  {359, 0.5f, 359.5f}, {200, -200, 0}, {100, 900, 280},
    };
    btRigidBody body(1, nullptr, nullptr);
    WheelSettings settings;
    settings.maxRpm = 1e6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.turnPerStep);
        WheelUnit unit;
        unit.settings = &settings;
        unit.state.spinAngle = c.start;
        unit.state.angularVelocity = c.turnPerStep * kRadPerDeg / kDt;
        WheelUnit* wheels[] = {&unit};
        WheelSolver::afterStep(body, wheels, kDt);
        EXPECT_GE(unit.state.spinAngle, 0.0f);
        EXPECT_LT(unit.state.spinAngle, 360.0f);
        // Within a rounding of the expected angle, on either side of the wrap.
        const float off = std::remainder(unit.state.spinAngle - c.expected, 360.0f);
        EXPECT_NEAR(off, 0.0f, 1e-3f);
    }
}

} // namespace
} // namespace hh::test
