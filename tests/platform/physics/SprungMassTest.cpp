// How a body's mass is split over its wheels: always the whole mass, never negative, balanced
// about the centre of mass (or the closest point the wheels can balance).
#include "platform/physics/SprungMass.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace hh::test {
namespace {

// Checks computeSprungMasses against wheel layouts whose balance point is known beforehand. Each
// layout runs through one parameterised test, which adds up the masses and takes their weighted
// mean position, while two plain tests pin the shares for symmetric, single-wheel and empty
// layouts. Balance is compared on x and z only, so height plays no part in what is expected.
struct Layout {
    std::string name;
    std::vector<Vector3> wheels;
    Vector3 centreOfMass;
    Vector3 balancedAt; ///< where the split balances: the centre, or its closest point in reach
};

// Both wheels lie on x = 0, so a pair can balance only at points on that line, with z from -2 to
// 2.
const std::vector<Vector3> kPair{{0, 0, 2}, {0, 0, -2}};
const std::vector<Vector3> kFour{{-1, 0, 2}, {1, 0, 2}, {-1, 0, -2}, {1, 0, -2}};
const std::vector<Vector3> kSix{{-1, -0.4f, 2}, {1, -0.4f, 2},   {-1, -0.4f, 0},
                                {1, -0.4f, 0},  {-1, -0.4f, -2}, {1, -0.4f, -2}};

class SprungMasses : public ::testing::TestWithParam<Layout> {};

TEST_P(SprungMasses, AddUpToTheMassAndBalanceItsCentre) {
    const Layout& l = GetParam();
    constexpr float kMass = 1000;
    // Filled with -1 so that an entry left unwritten fails the check for negative masses.
    std::vector<float> m(l.wheels.size(), -1.0f);
    computeSprungMasses(l.wheels, l.centreOfMass, kMass, m);
    EXPECT_NEAR(std::accumulate(m.begin(), m.end(), 0.0f), kMass, 0.01f);
    Vector3 moment;
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_GE(m[i], 0.0f) << "wheel " << i;
        // Position times mass, summed, gives the balance point once divided by the total. For
        // PairForward, 750 in front and 250 behind give (2 * 750 - 2 * 250) / 1000 = 1 on z.
        moment += l.wheels[i] * m[i];
    }
    EXPECT_NEAR(moment.x / kMass, l.balancedAt.x, 1e-3f);
    EXPECT_NEAR(moment.z / kMass, l.balancedAt.z, 1e-3f);
}

// Centres out of reach are expected at the nearest point of the wheels' footprint:
// FourBeyondACorner goes from (2, 3) to (1, 2) on x and z, and PairOffToTheSide loses its x of
// 0.5. The names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SprungMasses,
    ::testing::Values(Layout{"PairCentred", kPair, {0, 0.5f, 0}, {0, 0, 0}},
                      Layout{"PairForward", kPair, {0, 0, 1}, {0, 0, 1}},
                      Layout{"PairOnTheFrontWheel", kPair, {0, 0, 2}, {0, 0, 2}},
                      Layout{"PairAheadOfBoth", kPair, {0, 0, 3}, {0, 0, 2}},
                      Layout{"PairOffToTheSide", kPair, {0.5f, 0, -1}, {0, 0, -1}},
                      Layout{"FourCentred", kFour, {0, -0.3f, 0}, {0, 0, 0}},
                      Layout{"FourInside", kFour, {0.4f, 0, 1.2f}, {0.4f, 0, 1.2f}},
                      Layout{"FourOnTheRightEdge", kFour, {1, 0, 0.5f}, {1, 0, 0.5f}},
                      Layout{"FourOnACorner", kFour, {-1, 0, -2}, {-1, 0, -2}},
                      Layout{"FourAheadOfTheAxle", kFour, {0, 0, 3}, {0, 0, 2}},
                      Layout{"FourBeyondACorner", kFour, {2, 0, 3}, {1, 0, 2}},
                      Layout{"SixCentred", kSix, {0, 0, 0}, {0, 0, 0}},
                      Layout{"SixRearward", kSix, {-0.3f, 0, -1.5f}, {-0.3f, 0, -1.5f}},
                      Layout{"SixOnTheLeftEdge", kSix, {-1, 0, 1}, {-1, 0, 1}},
                      Layout{"SixBehindTheRearAxle", kSix, {0.2f, 0, -4}, {0.2f, 0, -2}}),
    [](const auto& info) { return info.param.name; });

TEST(SprungMass, EvenWhereverTheLayoutIsSymmetric) {
    std::vector<float> m(kSix.size());
    computeSprungMasses(kSix, {0, 0, 0}, 600, m);
    // Six equal shares of 600 are 100 each.
    for (float v : m)
        EXPECT_NEAR(v, 100, 0.01f);
    std::vector<float> pair(2);
    computeSprungMasses(kPair, {0, 0, 0}, 600, pair);
    EXPECT_NEAR(pair[0], 300, 0.01f);
}

TEST(SprungMass, AllOnTheOnlyWheelAndNothingWithoutWheels) {
    std::vector<float> one(1);
    // The wheel is away from the centre of mass, yet must still carry the full 500.
    computeSprungMasses(std::vector<Vector3>{{3, 0, 1}}, {0, 0, 0}, 500, one);
    EXPECT_FLOAT_EQ(one[0], 500);
    EXPECT_TRUE(computeSprungMasses(std::vector<Vector3>{}, {}, 500).empty());
}

} // namespace
} // namespace hh::test
