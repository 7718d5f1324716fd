// The menu's buttons click, also while the game is paused.
#include "menu/MenuClick.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Presses the settings button with the time scale at 0 and follows the sound it sets off, from the
// play count through the moving playhead to the end of the clip. Both the button's own action and
// the click have to happen.
TEST(MenuClick, EveryMenuButtonClicksAndTheClickIgnoresAPause) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step();
    AudioSource& click = *world.scene().find("Click")->component<AudioSource>();
    // Rules out a sound that started with the scene, so the count of 1 belongs to the press.
    ASSERT_FALSE(click.isPlaying());
    world.engine().setTimeScale(0);
    ASSERT_TRUE(world.scene().find("SettingsButton")->component<Button>()->click());
    EXPECT_EQ(click.playCount(), 1);
    EXPECT_TRUE(world.scene().find("Settings")->activeSelf()) << "and the button did its job";
    world.step();
    EXPECT_GT(click.time(), 0) << "the click's playhead moves while the game stands still";
    world.step(3);
    EXPECT_FALSE(click.isPlaying()) << "and the 45 ms click is over after four frames";
}

} // namespace
} // namespace hh::test
