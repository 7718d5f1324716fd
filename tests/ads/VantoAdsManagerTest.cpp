// The main advertising manager: set-up in a fresh run and in later scenes, the banner, the
// level menu's interstitial, and the one payment of a completed rewarded video.
#include "ads/VantoAdsManager.hpp"
#include "ads/OfflineAds.hpp"
#include "ads/RewardedAds.hpp"
#include "ads/adsListenerOf.hpp"
#include "level/ItemManager.hpp"
#include "level/LevelWorld.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hh::test {
namespace {

// The fields are pasted in as a JSON object, braces included, as in {"testMode": true}. The
// default {} leaves the component with its own values.
std::string managerScene(std::string_view fields = "{}") {
    return R"({"objects": [{"id": "ads", "name": "Ads", "components": [
        {"type": "VantoAdsManager", "fields": )" +
           std::string(fields) + "}]}]}";
}

// The manager belongs to the current scene, so the reference ends with the next load and has to be
// fetched again after it. A scene without a manager must not be asked for one.
VantoAdsManager& manager(TestWorld& world) {
    return *world.scene().findComponent<VantoAdsManager>();
}

/// A run whose service was initialised by an earlier scene, and a manager in the current
/// scene that has loaded both placements.
void secondScene(TestWorld& world, std::string_view script = "{}", std::string_view fields = "{}") {
    // Two loads are needed because a manager that initialises the service loads no placement; one
    // that finds it initialised loads both. The fields go to the second manager only, so a setting
    // such as isLevelMenu has no part in the first scene.
    scriptAds(world, script);
    world.load(managerScene());
    world.step(3);
    ASSERT_TRUE(world.engine().ads().isInitialized());
    world.load(managerScene(fields));
    world.step(3);
}

// The same service is watched through both scenes: the first manager initialises it and shows the
// banner, and the second one finds it ready, loads both placements and moves the banner.
TEST(VantoAdsManager, FirstSceneInitialisesAndShowsTheBannerLaterScenesLoad) {
    LogCapture log;
    TestWorld world;
    scriptAds(world);
    world.load(managerScene(R"({"testMode": true})"));
    world.step(5);
    OfflineAdsService& ads = offlineAds(world);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(ads.gameId(), "1000001");
    EXPECT_TRUE(ads.testMode());
    // The scene gives no id, so the manager has filled in its own by the time the service is
    // initialised.
    EXPECT_EQ(manager(world).GAME_ID, "1000001");
    EXPECT_EQ(log.count("Init Success"), 1);
    EXPECT_FALSE(ads.isLoaded("Rewarded_Android")) << "nothing is loaded after initialising";
    EXPECT_FALSE(ads.isLoaded("Interstitial_Android"));
    EXPECT_TRUE(ads.banner().visible);
    EXPECT_EQ(ads.banner().placementId, "Banner_Android");
    EXPECT_EQ(ads.banner().position, BannerPosition::BottomCenter);

    world.load(managerScene(R"({"bannerPosition": "TopLeft"})"));
    world.step(3);
    EXPECT_EQ(log.count("Advertisement is Initialized"), 1);
    EXPECT_EQ(log.count("Load Success: Rewarded_Android"), 1);
    EXPECT_EQ(log.count("Load Success: Interstitial_Android"), 1);
    EXPECT_TRUE(ads.isLoaded("Rewarded_Android"));
    EXPECT_TRUE(ads.isLoaded("Interstitial_Android"));
    EXPECT_EQ(ads.banner().position, BannerPosition::TopLeft);
    // The count is still 1 after the second scene, so the later manager did not initialise the
    // service again.
    EXPECT_EQ(log.count("Init Success"), 1);
}

// Each case makes its request with 1000 coins saved and plays it to the end. It then tries two
// further shows, which must leave the balance alone.
TEST(VantoAdsManager, OnlyACompletedRewardedShowPaysItsRequestOnce) {
    struct Case {
        const char* what;
        std::function<void(VantoAdsManager&)> request;
        const char* result;
        int paid;
    };
    // A double request pays twice its amount, 2 x 250 = 500. In the last case 2 x 2000000000 is
    // more than an int holds, so only 2147482647 is paid: with the 1000 already there, that makes
    // 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"double, completed", [](VantoAdsManager& m) { m.Show2xRewardedAd(250); }, "Completed",
         500},
        {"single, completed", [](VantoAdsManager& m) { m.ShowRewardedAd(250); }, "Completed", 250},
        {"skipped", [](VantoAdsManager& m) { m.Show2xRewardedAd(250); }, "Skipped", 0},
        {"unknown", [](VantoAdsManager& m) { m.ShowRewardedAd(250); }, "Unknown", 0},
        {"failed to play", [](VantoAdsManager& m) { m.ShowRewardedAd(250); }, "Failed", 0},
        {"a second request during the show",
         [](VantoAdsManager& m) {
             // The second call comes while the first show is still pending. If it replaced the
             // request, the completed video would pay 2000 instead of 250.
             m.ShowRewardedAd(250);
             m.Show2xRewardedAd(1000);
         },
         "Completed", 250},
        {"double at the top of the range",
         [](VantoAdsManager& m) { m.Show2xRewardedAd(2000000000); }, "Completed", 2147482647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt("Coins", 1000));
        secondScene(world,
                    std::string(R"({"offline": {"ads": {"Rewarded_Android": {"results": [")") +
                        c.result + R"("]}}}})");
        VantoAdsManager& m = manager(world);
        c.request(m);
        world.simulate(2);
        EXPECT_EQ(world.prefs().readInt("Coins"), 1000 + c.paid);
        // The request is cleared by every outcome in the table, the unpaid ones included. One left
        // behind would be paid by the next completed show.
        EXPECT_FALSE(m.pendingReward().has_value());

        // Nothing pays again: not the interstitial, not a rewarded show requested elsewhere.
        m.ShowNonRewardedAd();
        world.simulate(2);
        // The show used up the loaded ad, so the placement is loaded again to give the next one
        // something to play.
        m.LoadRewardedAd();
        world.step(2);
        // This goes past the manager's own request methods but names it as the listener, so it
        // hears of a show for which no reward is pending.
        world.engine().ads().show("Rewarded_Android", adsListenerOf<AdsShowListener>(m));
        world.simulate(2);
        EXPECT_EQ(world.prefs().readInt("Coins"), 1000 + c.paid);
        // The interstitial did run to its end, so the unchanged balance is not merely the result
        // of a show that failed.
        EXPECT_EQ(log.count("OnVantoAdsShowComplete: [Completed]: Interstitial_Android"), 1);
    }
}

// During a level the balance lives in two places, the run's TotalScore and the saved "Coins", and
// a reward has to reach both.
TEST(VantoAdsManager, ARewardDuringALevelGoesIntoTheRunsBalanceAndSurvivesItsSave) {
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt("Coins", 100));
    scriptAds(world);
    // This first scene only initialises the service, so that the manager inside the level finds it
    // ready and loads the rewarded video.
    world.load(managerScene());
    world.step(3);
    world.load(levelScene(R"({"id": "ads", "name": "Ads", "components": [
        {"type": "VantoAdsManager"}]})"));
    world.step(3);
    ItemManager& run = *world.scene().findComponent<ItemManager>();
    ASSERT_EQ(run.TotalScore, 100);
    manager(world).ShowRewardedAd(400);
    world.simulate(1.5f);
    EXPECT_EQ(run.TotalScore, 500);
    EXPECT_EQ(world.prefs().readInt("Coins"), 500);
    // A reward added to the saved coins alone would be lost here: the run would write its own 100
    // back over the 500.
    world.simulate(4); // past the run's periodic save
    EXPECT_EQ(world.prefs().readInt("Coins"), 500);
    EXPECT_EQ(world.scene().find("Score")->component<Label>()->text, "500");
}

// The delay is measured in game time. The test first freezes the clock and then lets it run to
// either side of the two seconds: 1.9 is too early, and 0.2 more is enough.
TEST(VantoAdsManager, ALevelMenuShowsOneInterstitialTwoGameSecondsAfterItsFirstFrame) {
    LogCapture log;
    TestWorld world;
    secondScene(world, R"({"offline": {"ads": {"default": {"showSeconds": 0.5}}}})",
                R"({"isLevelMenu": true})");
    world.engine().setTimeScale(0);
    world.simulate(5);
    EXPECT_EQ(log.count("OnVantoAdsShowStart: Interstitial_Android"), 0) << "frozen time waits";
    // The flag is already set while the wait is still running, so it tells that the one show has
    // been claimed and not that it has been seen.
    EXPECT_TRUE(manager(world).hasShownAdOneTime);
    world.engine().setTimeScale(1);
    world.simulate(1.9f);
    EXPECT_EQ(log.count("OnVantoAdsShowStart: Interstitial_Android"), 0);
    world.simulate(0.2f);
    EXPECT_EQ(log.count("OnVantoAdsShowStart: Interstitial_Android"), 1);
    // With an interstitial loaded again, a second show would be able to start, so its absence over
    // the next ten seconds comes from the manager and not from an empty placement.
    manager(world).LoadNonRewardedAd();
    world.simulate(10);
    EXPECT_EQ(log.count("OnVantoAdsShowStart: Interstitial_Android"), 1) << "and never again";
    EXPECT_EQ(log.count("OnVantoAdsShowComplete: [Completed]: Interstitial_Android"), 1);
}

// The failures are scripted at three stages: initialising, loading, and showing with nothing
// loaded. After each one the requests must end quietly, with 50 coins kept and the clock still
// running.
TEST(VantoAdsManager, AServiceThatFailsLeavesTheGamePlayableAndPaysNothing) {
    struct Case {
        const char* script;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"offline": {"initialization": {"fails": true, "message": "down"}}})",
         "Init Failed: [Internal]: down"},
        {R"({"offline": {"ads": {"default": {"fill": false, "loadMessage": "none"}}}})",
         "Load Failed: [NoFill:Rewarded_Android] none"},
        {R"({"offline": {"ads": {"default": {"fill": false}}, "banner": {"fill": false}}})",
         "OnVantoAdsShowFailure: [NotReady]: No advertisement is loaded for this placement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LogCapture log;
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt("Coins", 50));
        scriptAds(world, c.script);
        world.load(managerScene());
        world.step(3);
        // As a level menu, this manager also tries its own delayed interstitial within the four
        // seconds simulated below, on top of the three requests made here.
        world.load(managerScene(R"({"isLevelMenu": true})"));
        world.step(3);
        manager(world).ShowRewardedAd(250);
        manager(world).Show2xRewardedAd(250);
        manager(world).ShowNonRewardedAdOnWinLose();
        double before = world.engine().time().gameTime;
        world.simulate(4);
        EXPECT_GE(log.count(c.logged), 1); // identical lines in a row are collapsed
        EXPECT_EQ(world.prefs().readInt("Coins"), 50);
        EXPECT_FALSE(offlineAds(world).houseAd().has_value());
        // The margin of 0.1 allows for whole frames and rounding. A request that had left the game
        // paused would show up as far less time.
        EXPECT_GT(world.engine().time().gameTime, before + 3.9);
        EXPECT_EQ(log.count("Error in"), 0) << "no component call failed";
    }
}

// The service outlives the scene and finishes its show after the listener is gone. It must then
// neither call the destroyed component nor pay for the request.
TEST(VantoAdsManager, ASceneLoadDuringAShowCallsNoListenerOfTheOldScene) {
    LogCapture log;
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt("Coins", 10));
    secondScene(world);
    world.load(R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "VantoAdsManager"}]},
        {"id": "button", "name": "Watch", "components": [{"type": "Button"}]},
        {"id": "rewarded", "name": "Rewarded", "components": [{"type": "RewardedAds",
            "fields": {"_showAdButton": {"object": "button"}}}]}]})");
    world.step(3);
    manager(world).ShowRewardedAd(300);
    // Two frames are enough for the show to start and far too short for its one second to end, so
    // the scene change falls in the middle of it.
    world.step(2);
    ASSERT_TRUE(offlineAds(world).houseAd().has_value());
    // A weak pointer does not keep the component alive. Its expiry right after the load shows that
    // nothing, the service included, still holds the old manager.
    std::weak_ptr<Component> gone = manager(world).shared_from_this();
    world.load(R"({"objects": []})");
    EXPECT_TRUE(gone.expired());
    world.simulate(2);
    EXPECT_FALSE(offlineAds(world).houseAd().has_value()) << "the show went on and ended";
    EXPECT_EQ(log.count("OnVantoAdsShowComplete"), 0);
    EXPECT_EQ(world.prefs().readInt("Coins"), 10);

    // The same with the one-job rewarded video, its show asked for by its button.
    world.load(R"({"objects": [
        {"id": "button", "name": "Watch", "components": [{"type": "Button"}]},
        {"id": "rewarded", "name": "Rewarded", "components": [{"type": "RewardedAds",
            "fields": {"_showAdButton": {"object": "button"}}}]}]})");
    world.step(3);
    ASSERT_TRUE(world.scene().find("Watch")->component<Button>()->click());
    world.step(2);
    ASSERT_TRUE(offlineAds(world).houseAd().has_value());
    world.load(R"({"objects": []})");
    world.simulate(2);
    EXPECT_EQ(log.count("Vanto Ads Rewarded Ad Completed"), 0);
    EXPECT_EQ(world.prefs().readInt("Coins"), 10);
}

TEST(VantoAdsManager, ServiceTextIsLoggedAsPlainTextAndToldToDebugListeners) {
    LogCapture log;
    TestWorld world;
    std::vector<std::string> heard;
    // OnDebugLog is static and outlives this test, while the handler refers to the local vector.
    // It is therefore cleared below, before the vector goes out of scope.
    VantoAdsManager::OnDebugLog.push_back([&](const std::string& m) { heard.push_back(m); });
    scriptAds(world, R"({"offline": {"initialization": {"fails": true,
        "message": "%s%n {0}\n\u001b[31mred\t"}}})");
    world.load(managerScene());
    world.step(3);
    VantoAdsManager::OnDebugLog.clear();
    // The format marks %s%n and {0} must come through as they are. The newline, the escape
    // character and the tab are dropped, which leaves the harmless text "[31m" of the colour code.
    const std::string line = "Init Failed: [Internal]: %s%n {0}[31mred";
    EXPECT_EQ(log.count(line), 1);
    EXPECT_EQ(heard, std::vector<std::string>{line});
    // The cast matters where char is signed: a byte from 0x80 up would count as negative and fail
    // the comparison, though it is no control character.
    for (const std::string& l : log.lines())
        for (char ch : l)
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << l;
}

} // namespace
} // namespace hh::test
