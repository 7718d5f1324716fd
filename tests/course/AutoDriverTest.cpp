// The autopilot: its steering and throttle decision on poses, the keys it holds for an axis,
// its back-up when stuck, and a drive along the test course on a plain key-driven truck.
#include "app/AutoDriver.hpp"
#include "app/PathFollower.hpp"
#include "level/DrivePath.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hh::test {
namespace {

/// A straight path north along +z, level, 200 m.
PathLine straightNorth() {
    // The path starts at the origin and runs along z, so metres along it equal z: the 10 passed
    // with the poses below matches their z of 10.
    return PathLine({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
}

TEST(DriveDecision, SteersTowardThePathAndHoldsItsSpeed) {
    // Ranges rather than exact values, so the tuning can shift a little. Positive steer is to the
    // right: a truck at x = -3, left of the line, must get at least 0.1.
    struct Case {
        const char* what;
        DrivePose pose;
        float steerMin, steerMax;
        float throttleMin, throttleMax;
        bool brake;
    };
    const Vector3 north{0, 0, 1}, east{1, 0, 0}, south{0, 0, -1};
    // Facing east or back asks for full left lock. The pose facing back stands at x = -0.5, which
    // puts the line on its left hand and settles which way round it turns.
    const Case cases[] = {
        {"on the line, slow", {{0, 0, 10}, north, 2}, -0.02f, 0.02f, 0.9f, 1.0f, false},
        {"on the line, at cruise speed", {{0, 0, 10}, north, 12}, -0.02f, 0.02f, 0.1f, 0.4f, false},
        {"far too fast", {{0, 0, 10}, north, 20}, -0.02f, 0.02f, 0.0f, 0.0f, true},
        {"left of the line", {{-3, 0, 10}, north, 8}, 0.1f, 1.0f, 0.0f, 1.0f, false},
        {"right of the line", {{3, 0, 10}, north, 8}, -1.0f, -0.1f, 0.0f, 1.0f, false},
        {"facing east", {{0, 0, 10}, east, 3}, -1.0f, -0.99f, 0.0f, 1.0f, false},
        {"facing back", {{-0.5f, 0, 10}, south, 3}, -1.0f, -0.99f, 0.0f, 1.0f, false},
    };
    DriveTuning tuning;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathLine path = straightNorth();
        DriveCommand d = decideDrive(path, 10, c.pose, tuning);
        EXPECT_GE(d.steer, c.steerMin);
        EXPECT_LE(d.steer, c.steerMax);
        EXPECT_GE(d.throttle, c.throttleMin);
        EXPECT_LE(d.throttle, c.throttleMax);
        EXPECT_EQ(d.brake, c.brake);
    }
}

TEST(DriveDecision, SlowsForBendsAndDescentsAndPullsHarderUphill) {
    DriveTuning tuning;
    PathLine straight = straightNorth();
    // A right-angle bend 20 m ahead, a descent of 1 in 5 and a climb of 1 in 4.
    PathLine bend({{0, 0, 0}, {0, 0, 40}, {5, 0, 45}, {10, 0, 45}, {60, 0, 45}});
    PathLine down({{0, 0, 0}, {0, 0, 20}, {0, -20, 120}});
    PathLine up({{0, 0, 0}, {0, 0, 20}, {0, 25, 120}});
    EXPECT_FLOAT_EQ(targetSpeed(straight, 10, 10, tuning), tuning.cruiseSpeed);
    EXPECT_LT(targetSpeed(bend, 20, 10, tuning), 8);
    // With the check above this brackets the speed: slowed below 8 for the bend, but not under
    // cornerSpeed.
    EXPECT_GE(targetSpeed(bend, 20, 10, tuning), tuning.cornerSpeed);
    EXPECT_FLOAT_EQ(targetSpeed(down, 25, 10, tuning), tuning.cornerSpeed);
    // The pose lies on the climb: 20 m past its foot at 1 in 4 is 5 m up, and (0.24, 0.97) is the
    // unit direction of that slope. The level pose has the same speed, so the extra throttle comes
    // from the hill.
    DrivePose climbing{{0, 5, 40}, {0, 0.24f, 0.97f}, 11.5f};
    DrivePose level{{0, 0, 40}, {0, 0, 1}, 11.5f};
    EXPECT_GT(decideDrive(up, 40, climbing, tuning).throttle,
              decideDrive(straight, 40, level, tuning).throttle + 0.5f);
}

TEST(DriveDecision, GrippierTyresAimFasterOnStraightsInBendsAndDownhill) {
    const DriveTuning path;
    PathLine straight = straightNorth();
    PathLine bend({{0, 0, 0}, {0, 0, 40}, {5, 0, 45}, {10, 0, 45}, {60, 0, 45}});
    PathLine down({{0, 0, 0}, {0, 0, 20}, {0, -20, 120}});
    // Grip 1.2 must scale the straight and downhill speeds by exactly 1.2, while the bend is only
    // asked to gain more than 5 percent.
    const DriveTuning grippy = tuningForGrip(path, 1.2f);
    EXPECT_FLOAT_EQ(targetSpeed(straight, 10, 10, grippy), 1.2f * path.cruiseSpeed);
    EXPECT_FLOAT_EQ(targetSpeed(down, 25, 10, grippy), 1.2f * path.cornerSpeed);
    EXPECT_GT(targetSpeed(bend, 20, 10, grippy), targetSpeed(bend, 20, 10, path) * 1.05f);
    // Tyres of grip 1 drive the path's own speeds; a grip that is no positive number
    // leaves them too.
    for (float grip : {1.0f, 0.0f, -1.0f, NAN, INFINITY}) {
        SCOPED_TRACE(grip);
        // NAN and INFINITY must not reach the speeds. The checks below would catch a NaN, as it
        // compares equal to nothing.
        const DriveTuning t = tuningForGrip(path, grip);
        EXPECT_FLOAT_EQ(t.cruiseSpeed, path.cruiseSpeed);
        EXPECT_FLOAT_EQ(t.cornerSpeed, path.cornerSpeed);
        EXPECT_FLOAT_EQ(t.lateralAccel, path.lateralAccel);
    }
}

TEST(DriveDecision, AxisKeysBringTheAxisToWhatIsWanted) {
    struct Case {
        float current, wanted;
        // 1 holds the positive key, -1 the negative one and 0 neither.
        int key;
    };
    const float frame = 1.0f / 60;
    const Case cases[] = {
        {0, 0, 0},        {0, 1, 1},         {0, -1, -1},      {0.5f, 0.5f, 0}, {0.5f, 0.56f, 1},
        {0.5f, 0.44f, 0}, {0.5f, -0.2f, -1}, {-0.3f, 0.5f, 1}, {1, 0.9f, 0},    {0.5f, 0.48f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.wanted);
        // The same gap is treated differently by its direction: from 0.5 up to 0.56 needs a key,
        // down to 0.44 needs none, as it lies toward zero. Only a target across zero, such as 0.5
        // to -0.2, takes the opposite key.
        EXPECT_EQ(chooseAxisKey(c.current, c.wanted, frame), c.key);
    }
}

TEST(PathFollowerTest, BacksUpWhenItMakesNoProgressAndThenTriesAgain) {
    DriveTuning tuning;
    PathFollower follower({{0, 0, 0}, {0, 0, 200}}, tuning);
    // Against a wall just right of the line: it wants to go on, but does not move.
    DrivePose stuck{{0.5f, 0, 20}, {0, 0, 1}, 0};
    const float dt = 0.1f;
    float t = 0;
    // The 10 s limit ends the loop if the follower does not start to back up, and the checks below
    // then fail instead of the test hanging.
    while (!follower.backingUp() && t < 10) {
        DriveCommand c = follower.update(stuck, dt);
        t += dt;
        // Asked again after the update, because the call that starts the back-up may already
        // return a reversing command.
        if (!follower.backingUp()) {
            EXPECT_GT(c.throttle, 0);
        }
    }
    // The tolerance is two steps of 0.1 s, since the wait can only end on a step.
    EXPECT_NEAR(t, tuning.stuckSeconds, 0.2f);
    // A retry counts when the back-up starts, not when it is over.
    EXPECT_EQ(follower.retries(), 1);
    DriveCommand back = follower.update(stuck, dt);
    EXPECT_LT(back.throttle, 0);
    // Right of the line it steered left, which is negative, so the sign must flip here.
    EXPECT_GT(back.steer, 0) << "backing up with the wheels turned away from where it steered";
    // Runs on until `left` reaches -dt, a step beyond the back-up time, so that rounding in the
    // repeated subtraction cannot stop it early.
    for (float left = tuning.backUpSeconds; left > -dt; left -= dt)
        follower.update(stuck, dt);
    EXPECT_FALSE(follower.backingUp());
    EXPECT_GT(follower.update(stuck, dt).throttle, 0) << "and tries again";
    // Moving on along the path is progress: no back-up while it advances.
    for (float z = 20; z < 60; z += 0.5f) {
        // Half a metre each 0.1 s agrees with the speed of 5 in the pose. The 80 updates make 8 s
        // of steady progress.
        follower.update({{0, 0, z}, {0, 0, 1}, 5}, dt);
        EXPECT_FALSE(follower.backingUp());
    }
    // The last z below 60 is 59.5, and on this path that is also the distance along it.
    EXPECT_NEAR(follower.progress(), 59.5f, 0.1f);
}

} // namespace
} // namespace hh::test
