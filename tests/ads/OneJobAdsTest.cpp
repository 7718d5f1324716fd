// The one-job advertising components (initialiser, banner, interstitial, rewarded video on a
// button) and the simple panels that show a rewarded placement without listening to it.
#include "ads/BannerAds.hpp"
#include "ads/InterstitialAds.hpp"
#include "ads/OfflineAds.hpp"
#include "ads/RewardedAds.hpp"
#include "ads/Vanto2XRewardedVideoAds.hpp"
#include "ads/VantoAdsIntegration.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

/// Initialises the world's service through an `AdsInitializer` scene.
void initialised(TestWorld& world, std::string_view script = "{}") {
    // The script goes in before the scene, so the initialiser's very first call to the service
    // already meets the scripted outcome and delays.
    scriptAds(world, script);
    world.load(
        R"({"objects": [{"id": "i", "name": "Init", "components": [{"type": "AdsInitializer"}]}]})");
    world.step(2);
    // A fatal assertion leaves only this helper, which is why it returns void. The calling test
    // carries on after a failure here, and its own later checks then fail too.
    ASSERT_TRUE(world.engine().ads().isInitialized());
}

// The button is referred to by its id, "button", while clickWatch finds it by its name, "Watch".
// Both must stay in step with this text.
const char* kRewardedScene = R"({"objects": [
    {"id": "button", "name": "Watch", "components": [{"type": "Button"}]},
    {"id": "rewarded", "name": "Rewarded", "components": [{"type": "RewardedAds",
        "fields": {"_showAdButton": {"object": "button"}}}]}]})";

// The result speaks for the button alone, not for anyone listening to it: it is still true after
// the rewarded component has been destroyed.
bool clickWatch(TestWorld& world) {
    return world.scene().find("Watch")->component<Button>()->click();
}

// Each case gets its own log and world, so a count of 1 belongs to that case's single
// initialisation.
TEST(AdsInitializer, InitialisesWithTheConfiguredIdInTestModeAndLogsTheOutcome) {
    struct Case {
        const char* script;
        const char* logged;
    };
    // The raw string hands the \r to the JSON parser, which turns it into a real carriage return.
    // The expected line ends at "slow", so the control character must be dropped on the way to the
    // log.
    const Case cases[] = {
        {"{}", "Vanto Ads initialization complete."},
        {R"({"offline": {"initialization": {"fails": true, "error": "Timeout", "message": "slow\r"}}})",
         "Vanto Ads Initialization Failed: Timeout - slow"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TestWorld world;
        scriptAds(world, c.script);
        world.load(
            R"({"objects": [{"id": "i", "name": "Init", "components": [{"type": "AdsInitializer"}]}]})");
        world.step(2);
        EXPECT_EQ(log.count(c.logged), 1) << c.script;
        // The id and the test mode are checked in the failing case too: the service has been given
        // them whether or not initialising succeeds.
        EXPECT_EQ(offlineAds(world).gameId(), "1000001");
        EXPECT_TRUE(offlineAds(world).testMode());
    }
}

// Every case starts from 40 coins, so a completed video must leave 540 and the other two results
// must leave 40.
TEST(RewardedAds, ACompletedVideoPays500AndLoadsAgainOtherEndsPayNothing) {
    struct Case {
        const char* result;
        int paid;
        bool loadsAgain;
    };
    const Case cases[] = {{"Completed", 500, true}, {"Skipped", 0, false}, {"Unknown", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LogCapture log;
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt("Coins", 40));
        // Only the result of the show is scripted. The remaining settings come from scriptAds: no
        // load delay and a house ad of one second.
        initialised(world,
                    std::string(R"({"offline": {"ads": {"Rewarded_Android": {"results": [")") +
                        c.result + R"("]}}}})");
        world.load(kRewardedScene);
        world.step(3);
        EXPECT_EQ(log.count("Loading Ad: Rewarded_Android"), 1);
        EXPECT_EQ(log.count("Ad Loaded: Rewarded_Android"), 1);
        ASSERT_TRUE(clickWatch(world));
        // One and a half seconds outlast the one-second ad and leave frames for the reload, which
        // has no delay.
        world.simulate(1.5f);
        EXPECT_EQ(world.prefs().readInt("Coins"), 40 + c.paid);
        EXPECT_EQ(log.count("Vanto Ads Rewarded Ad Completed"), c.paid ? 1 : 0);
        // A show uses up what was loaded, so the placement is loaded at this point only if the
        // component asked for it again, which it does after a completed video.
        EXPECT_EQ(offlineAds(world).isLoaded("Rewarded_Android"), c.loadsAgain);
        EXPECT_EQ(log.count("Loading Ad: Rewarded_Android"), 1) << "the reload is not logged";
    }
}

// Were a click handler added with each load and kept, one click would ask for several shows. The
// first would use up the loaded ad and the others would log an error, so the test looks for that
// error as well as for the payment.
TEST(RewardedAds, OneClickIsOneShowHoweverOftenItLoaded) {
    LogCapture log;
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt("Coins", 0));
    initialised(world);
    world.load(kRewardedScene);
    world.step(2);
    RewardedAds& ads = *world.scene().findComponent<RewardedAds>();
    // With the load made when the scene started, these three bring the component to four loads
    // before the first click.
    for (int i = 0; i < 3; ++i) {
        ads.LoadAd();
        world.step(2);
    }
    ASSERT_TRUE(clickWatch(world));
    world.simulate(1.5f);
    EXPECT_EQ(log.count("Error showing Ad Unit"), 0) << "no second show was asked for";
    EXPECT_EQ(world.prefs().readInt("Coins"), 500);

    ASSERT_TRUE(clickWatch(world)); // loaded again after the reward
    world.simulate(1.5f);
    EXPECT_EQ(world.prefs().readInt("Coins"), 1000);

    // The button is an object of its own and outlives the rewarded one, so the click still
    // succeeds. The absence of a house ad is what shows that nobody answers it.
    world.scene().destroy(*world.scene().find("Rewarded"));
    world.step();
    ASSERT_TRUE(clickWatch(world)); // its handler went with it
    world.step();
    EXPECT_FALSE(offlineAds(world).houseAd().has_value());
}

// No load button is clicked in either half: the component loads its banner by itself, and shows it
// once the load has succeeded.
TEST(BannerAds, LoadsBeforeItsFirstFrameShowsWhenLoadedAndHides) {
    const std::string scene = R"({"objects": [
        {"id": "l", "name": "Load", "components": [{"type": "Button"}]},
        {"id": "s", "name": "Show", "components": [{"type": "Button"}]},
        {"id": "h", "name": "Hide", "components": [{"type": "Button"}]},
        {"id": "b", "name": "Banner", "components": [{"type": "BannerAds", "fields": {
            "_loadBannerButton": {"object": "l"}, "_showBannerButton": {"object": "s"},
            "_hideBannerButton": {"object": "h"}, "_bannerPosition": "TopRight"}}]}]})";
    {
        LogCapture log;
        TestWorld world;
        initialised(world);
        world.load(scene);
        world.step(3);
        OfflineAdsService& ads = offlineAds(world);
        EXPECT_EQ(log.count("Banner loaded"), 1);
        EXPECT_TRUE(ads.banner().visible);
        EXPECT_EQ(ads.banner().placementId, "Banner_Android");
        EXPECT_EQ(ads.banner().position, BannerPosition::TopRight);
        // Hiding takes the banner off the screen but keeps it loaded, so the two flags are checked
        // separately.
        world.scene().findComponent<BannerAds>()->HideBannerAd();
        EXPECT_FALSE(ads.banner().visible);
        EXPECT_TRUE(ads.banner().loaded);
        // The banner component and the three buttons it refers to go away in the same scene
        // change. No component call may fail while they are being taken down.
        world.load(R"({"objects": []})");
        EXPECT_EQ(log.count("Error in"), 0);
    }
    LogCapture log;
    TestWorld world;
    initialised(world, R"({"offline": {"banner": {"fill": false, "message": "empty\u0007"}}})");
    world.load(scene);
    // A whole second of frames gives a retry time to happen, so a count of 1 means that the failed
    // load was left alone.
    world.simulate(1);
    EXPECT_EQ(log.count("Banner Error: empty"), 1) << "and no retry";
    EXPECT_FALSE(offlineAds(world).banner().visible);
}

TEST(InterstitialAds, LoadsShowsAndLogsItsFailuresButPaysNothing) {
    LogCapture log;
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt("Coins", 5));
    // The show is cut to half a second, so the one second simulated below covers it from start to
    // end.
    initialised(world, R"({"offline": {"ads": {"Interstitial_Android": {"showSeconds": 0.5}}}})");
    world.load(
        R"({"objects": [{"id": "i", "name": "Ad", "components": [{"type": "InterstitialAds"}]}]})");
    world.step(2);
    InterstitialAds& ad = *world.scene().findComponent<InterstitialAds>();
    // The scene sets no fields, so this is the component's own default placement.
    EXPECT_EQ(ad._adUnitId, "Interstitial_Android");
    EXPECT_EQ(log.count("Loading Ad: Interstitial_Android"), 1);
    ad.ShowAd();
    world.simulate(1);
    EXPECT_EQ(log.count("Showing Ad: Interstitial_Android"), 1);
    EXPECT_EQ(world.prefs().readInt("Coins"), 5);
    ad.ShowAd(); // not loaded again after a show
    world.step();
    EXPECT_EQ(log.count("Error showing Ad Unit Interstitial_Android: NotReady - "
                        "No advertisement is loaded for this placement"),
              1);

    // This replaces the whole configuration of a service that is already initialised. It starts
    // from a plain AdsConfig and not from the quick one in scriptAds, so the load delay has to be
    // set to 0 again for the failure to arrive within two frames.
    offlineAds(world).configure([] {
        AdsConfig c;
        c.defaultPlacement.fill = false;
        c.defaultPlacement.loadDelay = 0;
        c.defaultPlacement.loadMessage = "none";
        return c;
    }());
    ad.LoadAd();
    world.step(2);
    EXPECT_EQ(log.count("Error loading Ad Unit: Interstitial_Android - NoFill - none"), 1);
}

TEST(VantoAdsIntegration, ShowsTheBalanceAndTheServicesStateAndShowsWithoutPaying) {
    LogCapture log;
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt("Coins", 1234));
    scriptAds(world);
    const char* scene = R"({"objects": [
        {"id": "status", "name": "Status", "components": [{"type": "Label"}]},
        {"id": "award", "name": "Award", "components": [{"type": "Label"}]},
        {"id": "p", "name": "Panel", "components": [
            {"type": "VantoAdsIntegration", "fields": {
                "StatusText": {"object": "status"}, "AwardText": {"object": "award"}}},
            {"type": "Vanto2XRewardedVideoAds"}]}]})";
    // The label is looked up at each call and not kept, because the scene, and its labels with it,
    // is replaced halfway through the test.
    auto label = [&](const char* name) {
        return world.scene().find(name)->component<Label>()->text;
    };
    world.load(scene);
    world.step(3);
    EXPECT_EQ(label("Award"), "1234");
    EXPECT_EQ(label("Status"), "Failed to initialize Vanto Ads") << "not changed on success";
    EXPECT_TRUE(world.engine().ads().isInitialized());

    // Replacing zero characters is an insertion: the manager goes in front of the Vanto2X
    // component in the same object, and the rest of the scene stays as it was.
    std::string withManager = scene;
    withManager.replace(withManager.find("{\"type\": \"Vanto2X"), 0,
                        R"({"type": "VantoAdsManager"}, )");
    // The service belongs to the engine and outlives the scene, so the panel now finds it
    // initialised and writes the other status text. The manager, finding the same, loads
    // Rewarded_Android.
    world.load(withManager); // which loads the rewarded video
    world.step(3);
    EXPECT_EQ(label("Status"), "Vanto Ads is already initialized");
    world.scene().findComponent<VantoAdsIntegration>()->Show(); // "rewardedVideo": not loaded
    world.step();
    EXPECT_FALSE(offlineAds(world).houseAd().has_value());
    // This component shows Rewarded_Android, the placement that the manager has loaded, so here a
    // house ad does appear.
    world.scene().findComponent<Vanto2XRewardedVideoAds>()->Show2xRewardedAd();
    world.step();
    ASSERT_TRUE(offlineAds(world).houseAd().has_value());
    EXPECT_EQ(offlineAds(world).houseAd()->placementId, "Rewarded_Android");
    // Two seconds outlast the one-second ad, so it has ended by itself before the balance is
    // compared.
    world.simulate(2);
    EXPECT_FALSE(offlineAds(world).houseAd().has_value());
    EXPECT_EQ(world.prefs().readInt("Coins"), 1234) << "nobody listened, nobody pays";
    EXPECT_EQ(log.count("Error in"), 0);
}

// The second scene brings a different id, "77". Had it initialised the service again, gameId would
// have changed from "4242".
TEST(VantoAdsInitialization, InitialisesOnlyWhenNothingHasYet) {
    TestWorld world;
    scriptAds(world);
    const char* scene = R"({"objects": [{"id": "i", "name": "Init", "components": [
        {"type": "VantoAdsInitialization", "fields": {"Initialization_ID": "4242"}}]}]})";
    world.load(scene);
    world.step(2);
    EXPECT_TRUE(world.engine().ads().isInitialized());
    EXPECT_EQ(offlineAds(world).gameId(), "4242");
    EXPECT_FALSE(offlineAds(world).testMode());
    world.load(R"({"objects": [{"id": "i", "name": "Init", "components": [
        {"type": "VantoAdsInitialization", "fields": {"Initialization_ID": "77"}}]}]})");
    world.step(2);
    EXPECT_EQ(offlineAds(world).gameId(), "4242");
}

} // namespace
} // namespace hh::test
