// The integer rounding the terrain ray and the pair skip find cells with: what
// static_cast<int>(std::floor(x)) and std::ceil give, negative values and exact integers
// included.
#include "platform/physics/bullet/TerrainGrid.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hh::test {
namespace {

TEST(TerrainGrid, RoundsToCellsAsFloorAndCeil) {
    const float values[] = {
        -256.5f, -3.0f,   -2.5f,    -1.0f,  -0.75f,     -1e-7f,
        -0.0f,   0.0f,    1e-7f,    0.5f,   1.0f,       std::nextafter(2.0f, 0.0f),
        2.0f,    2.0001f, 255.999f, 256.0f, 1e6f + 0.5f};
    for (float x : values) {
        SCOPED_TRACE(x);
        EXPECT_EQ(floorToInt(x), static_cast<int>(std::floor(x)));
        EXPECT_EQ(ceilToInt(x), static_cast<int>(std::ceil(x)));
    }
}

} // namespace
} // namespace hh::test
