// The advertising hooks of level play and the menus: callable, and without effect.
#include "ads/VantoAdManager.hpp"
#include "ads/VantoAdManager_MainMenu.hpp"
#include "ads/VantoRewardedVideoAds.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The hooks are called once before a scene exists and again with all three components present, so
// neither way of reaching them may have an effect.
TEST(AdHooks, ShowNothingAndChangeNothing) {
    LogCapture log;
    TestWorld world;
    // This is the only key written, so one entry at the end, still 75, shows that the hooks
    // neither added a key nor paid coins.
    ASSERT_TRUE(world.prefs().writeInt("Coins", 75));
    VantoAdManager::showVantoVideoAd(); // with no advertising component in the scene

    world.load(R"({"objects": [{"id": "ads", "name": "Ads", "components": [
        {"type": "VantoAdManager", "fields": {"hasShownAdOneTime": true}},
        {"type": "VantoAdManager_MainMenu"}, {"type": "VantoRewardedVideoAds"}]}]})");
    world.step();
    VantoAdManager::showVantoVideoAd();
    world.scene().findComponent<VantoAdManager_MainMenu>()->showVantoVideoAd();
    world.scene().findComponent<VantoRewardedVideoAds>()->ShowRewardedAd();
    world.step();

    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(world.prefs().entries().size(), 1u);
    EXPECT_EQ(world.prefs().readInt("Coins"), 75);
    // A time scale still at 1 shows that no hook paused the game for an advertisement.
    EXPECT_EQ(world.engine().time().timeScale, 1);
    EXPECT_EQ(world.engine().activeSceneName(), "Test");
}

} // namespace
} // namespace hh::test
