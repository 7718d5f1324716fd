// compose(a, b) stands in for a * b on strut mounts and the pair skip's child poses: the same
// origin to the bit and the same basis, whichever side (if any) turns nothing.
#include "platform/physics/bullet/Compose.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

const btTransform kTurned(btQuaternion(btVector3(0.3f, 1, -0.2f).normalized(), 0.7f),
                          btVector3(1.5f, -2.25f, 40));
const btTransform kTurnedToo(btQuaternion(btVector3(-1, 0.1f, 0.4f).normalized(), -2.1f),
                             btVector3(-0.4f, 0.3f, 1.1f));
const btTransform kShifted(btQuaternion::getIdentity(), btVector3(0.25f, -0.4f, 2.2f));

TEST(Compose, MatchesTheFullProduct) {
    struct Case {
        const char* name;
        btTransform a, b;
    } cases[] = {
        {"turned then shifted", kTurned, kShifted},
        {"shifted then turned", kShifted, kTurned},
        {"both turned", kTurned, kTurnedToo},
        {"both shifted", kShifted, kShifted.inverse()},
        {"identity on both", btTransform::getIdentity(), btTransform::getIdentity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const btTransform full = c.a * c.b, ours = compose(c.a, c.b);
        EXPECT_TRUE(ours.getBasis() == full.getBasis());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ours.getOrigin()[i], full.getOrigin()[i]);
    }
}

} // namespace
} // namespace hh::test
