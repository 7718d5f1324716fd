// The tyres' ground sounds mixed from the wheels: which sound each surface makes, how speed
// and slip make it louder, and silence at rest or in the air.
#include "vehicle/TyreMix.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hh {
namespace {

// Feeds hand-made wheel states to TyreMix::of() and compares the four loudness values, with no
// truck or physics involved. The result is an average over the wheels: one of two in water at 12
// gives 0.5. Rolling loudness on gravel grows with speed up to a limit, 0.5 at 6 and 1 at 20, and
// sand gives half of that. Slip raises mud to 1 at a speed of only 4 and makes rock skid, while a
// wheel off the ground adds nothing.
TEST(TyreMix, EachSurfaceSoundsByTheSpeedAndSlipOfTheWheelsOnIt) {
    using S = GroundSurface;
    struct Case {
        const char* what;
        std::vector<TyreOnGround> wheels;
        TyreMix expected; ///< gravel, mud, water, skid
    };
    const Case cases[] = {
        {"at rest on gravel", {{true, S::gravel, 0, 0}}, {0, 0, 0, 0}},
        {"rolling fast on gravel", {{true, S::gravel, 20, 0.5f}}, {1, 0, 0, 0}},
        {"rolling at half speed on gravel", {{true, S::gravel, 6, 0.5f}}, {0.5f, 0, 0, 0}},
        {"sand crunches half as loud", {{true, S::sand, 20, 0}}, {0.5f, 0, 0, 0}},
        {"spinning on the spot in mud", {{true, S::mud, 4, 2}}, {0, 1, 0, 0}},
        {"through water", {{true, S::shallowWater, 12, 0}}, {0, 0, 1, 0}},
        {"sliding on rock", {{true, S::rock, 10, 2}}, {0, 0, 0, 1}},
        {"rolling on rock without slip", {{true, S::rock, 10, 0.5f}}, {0, 0, 0, 0}},
        {"sliding on grass is soft and quiet", {{true, S::grass, 10, 2}}, {0, 0, 0, 0}},
        {"a sliding wheel in the air", {{false, S::rock, 10, 2}}, {0, 0, 0, 0}},
        {"half the wheels in water, half on the road",
         {{true, S::shallowWater, 12, 0}, {true, S::dirtRoad, 12, 0}},
         {0, 0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        TyreMix mix = TyreMix::of(c.wheels);
        EXPECT_NEAR(mix.gravel, c.expected.gravel, 1e-4f) << c.what;
        EXPECT_NEAR(mix.mud, c.expected.mud, 1e-4f) << c.what;
        EXPECT_NEAR(mix.water, c.expected.water, 1e-4f) << c.what;
        EXPECT_NEAR(mix.skid, c.expected.skid, 1e-4f) << c.what;
    }
    // With no wheels there is nothing to average over, and the mix must still come out as 0 and
    // not as a division by zero.
    EXPECT_FLOAT_EQ(TyreMix::of({}).gravel, 0);
}

TEST(TyreMix, TheRollingSoundsRiseInPitchWithSpeed) {
    // A resting wheel on the ground still has a pitch, the lower end of 0.8, although its loudness
    // is 0.
    const TyreOnGround slow{true, GroundSurface::gravel, 0, 0};
    const TyreOnGround fast{true, GroundSurface::gravel, 30, 0};
    EXPECT_FLOAT_EQ(TyreMix::of(std::vector{slow}).pitch, 0.8f);
    EXPECT_FLOAT_EQ(TyreMix::of(std::vector{fast}).pitch, 1.2f);
    // The resting wheel counts as much as the fast one: (0.8 + 1.2) / 2 = 1.0.
    EXPECT_FLOAT_EQ(TyreMix::of(std::vector{slow, fast}).pitch, 1.0f);
}

} // namespace
} // namespace hh
