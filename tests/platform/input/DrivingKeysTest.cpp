// The keys the driving actions read: the defaults, rebinding with a key taken from another
// action, and the axes following whatever keys are bound, at the player's sensitivity.
#include "platform/input/DrivingKeys.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hh {
namespace {

using A = DrivingAction;

TEST(DrivingKeys, DefaultsAreTheKeysTheGameAlwaysRead) {
    const DrivingKeys keys;
    EXPECT_EQ(keys.keys(A::SteerLeft), (std::vector<Key>{Key::Left, Key::A}));
    EXPECT_EQ(keys.keys(A::SteerRight), (std::vector<Key>{Key::Right, Key::D}));
    EXPECT_EQ(keys.keys(A::Throttle), (std::vector<Key>{Key::Up, Key::W}));
    EXPECT_EQ(keys.keys(A::Brake), (std::vector<Key>{Key::Down, Key::S}));
    EXPECT_EQ(keys.keys(A::HandBrake), std::vector<Key>{Key::Space});
    EXPECT_EQ(keys.keys(A::Reverse), std::vector<Key>{Key::R});
    EXPECT_EQ(keys.keys(A::Horn), std::vector<Key>{Key::H});
    EXPECT_EQ(keys.keys(A::Camera), std::vector<Key>{Key::C});
    EXPECT_EQ(keys.keys(A::Pause), std::vector<Key>{Key::Escape});
    // The cast relies on the actions being numbered from 0 without gaps up to Count. Each name has
    // to lead back to its own action, so two actions sharing a name would fail.
    for (int i = 0; i < static_cast<int>(A::Count); ++i) {
        const auto a = static_cast<A>(i);
        EXPECT_EQ(drivingActionFromName(drivingActionName(a)), a);
    }
    EXPECT_FALSE(drivingActionFromName("throttle")) << "names are exact";
}

// Binding replaces the whole key list of the action: Throttle bound to W loses Up. bind returns
// the action that lost the key, or nothing when the key was free or already its own. A loser with
// another key keeps that one; a loser left with none gets a key the binding action gave up, as
// Camera takes H when Horn takes C.
TEST(DrivingKeys, AKeyBoundTwiceLeavesTheOtherActionAKeyOfItsOwn) {
    struct Case {
        const char* what;
        A action;
        Key key;
        std::optional<A> loser;
        std::vector<Key> mine, theirs;
    };
    for (const Case& c : {
             Case{"a free key", A::Throttle, Key::I, std::nullopt, {Key::I}, {}},
             Case{"one of its own keys", A::Throttle, Key::W, std::nullopt, {Key::W}, {}},
             Case{"the camera's only key: the two swap",
                  A::Horn,
                  Key::C,
                  A::Camera,
                  {Key::C},
                  {Key::H}},
             Case{"one of two keys: the other keeps its second",
                  A::Throttle,
                  Key::S,
                  A::Brake,
                  {Key::S},
                  {Key::Down}},
         }) {
        SCOPED_TRACE(c.what);
        // Fresh defaults for each case, since the expected lists assume no earlier rebinding.
        DrivingKeys keys;
        EXPECT_EQ(keys.bind(c.action, c.key), c.loser);
        EXPECT_EQ(keys.keys(c.action), c.mine);
        if (c.loser) {
            EXPECT_EQ(keys.keys(*c.loser), c.theirs);
        }
        // Every key belongs to one action at most.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            // Counting list entries rather than actions also catches a key listed twice under one
            // action.
            int owners = 0;
            for (int a = 0; a < static_cast<int>(A::Count); ++a)
                for (Key bound : keys.keys(static_cast<A>(a)))
                    owners += bound == static_cast<Key>(k);
            EXPECT_LE(owners, 1) << keyName(static_cast<Key>(k));
        }
    }
}

TEST(DrivingKeys, TheAxesFollowTheBoundKeysAndSteerAtTheSensitivity) {
    DrivingKeys keys;
    // This drops both Up and W from the throttle, which is why holding Up below must leave the
    // axis at 0.
    keys.bind(A::Throttle, Key::I);
    keys.bind(A::SteerRight, Key::L);
    InputAxes axes;
    Keyboard keyboard;
    keyboard.setDown(Key::Up, true);
    // Half a second of holding Up, long enough for a ramp of 3 units a second to reach 1 if the
    // key still counted.
    for (int i = 0; i < 30; ++i)
        axes.update(keyboard, 1.0f / 60, keys);
    EXPECT_FLOAT_EQ(axes.get("Vertical"), 0) << "Up throttles no more";
    keyboard.setDown(Key::I, true);
    keyboard.setDown(Key::L, true);
    axes.horizontalSensitivity = 2;
    // Five frames at 3 units a second make 5 * 3 / 60 = 0.25, and twice that for steering. Both
    // stay short of 1, so the check measures the rate and not the end stop; the sensitivity leaves
    // Vertical alone.
    for (int i = 0; i < 5; ++i)
        axes.update(keyboard, 1.0f / 60, keys);
    EXPECT_NEAR(axes.get("Vertical"), 0.25f, 1e-4) << "3 units a second, as always";
    EXPECT_NEAR(axes.get("Horizontal"), 0.5f, 1e-4) << "twice as fast at sensitivity 2";
}

} // namespace
} // namespace hh
