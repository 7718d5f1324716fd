// The offline advertising service: scripted initialisation, fill, shows and banner, callbacks
// only at delivery, and listeners that are gone never called.
#include "platform/ads/OfflineAdsService.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// Writes every callback it hears into `calls`, as "name:placement:detail".
struct Listener : AdsInitializationListener, AdsLoadListener, AdsShowListener {
    std::vector<std::string> calls;
    // Set to false to play a listener that still exists in memory but no longer wants to be
    // called.
    bool alive = true;
    bool listening() const override { return alive; }
    void OnInitializationComplete() override { calls.push_back("init"); }
    // Only this failure keeps its message in the record; the load and show failures below drop
    // theirs and keep the error name.
    void OnInitializationFailed(AdsError e, const std::string& m) override {
        calls.push_back("initFailed:" + std::string(nameOf(e)) + ":" + m);
    }
    void OnVantoAdsAdLoaded(const std::string& p) override { calls.push_back("loaded:" + p); }
    void OnVantoAdsFailedToLoad(const std::string& p, AdsError e, const std::string&) override {
        calls.push_back("loadFailed:" + p + ":" + std::string(nameOf(e)));
    }
    void OnVantoAdsShowFailure(const std::string& p, AdsError e, const std::string&) override {
        calls.push_back("showFailed:" + p + ":" + std::string(nameOf(e)));
    }
    void OnVantoAdsShowStart(const std::string& p) override { calls.push_back("start:" + p); }
    void OnVantoAdsShowClick(const std::string& p) override { calls.push_back("click:" + p); }
    void OnVantoAdsShowComplete(const std::string& p, ShowCompletionState s) override {
        calls.push_back("complete:" + p + ":" + std::string(nameOf(s)));
    }
};

AdsConfig script(std::string_view json) {
    // A script that does not parse marks the test as failed and yields a default configuration,
    // because a function with a return value cannot use ASSERT.
    auto c = AdsConfig::parse(json);
    EXPECT_TRUE(c.ok()) << c.error();
    return c.ok() ? c.value() : AdsConfig{};
}

/// Runs the service for `seconds` in frames of 0.1 s.
void run(OfflineAdsService& ads, float seconds) {
    // The small margin absorbs rounding in the summed 0.1 steps. For 0.4 s the frames start at 0,
    // 0.1, 0.2 and 0.3, which makes four; a sum that landed just under 0.4 would otherwise add a
    // fifth.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f)
        ads.deliver(0.1f);
}

TEST(OfflineAdsService, InitialisationEndsAfterItsDelayAsScripted) {
    struct Case {
        const char* config;
        const char* gameId;
        std::vector<std::string> heard;
        bool initialised;
    };
    // An empty configuration falls back to the built-in defaults. An empty game id and one with
    // letters are both refused, but that answer also arrives only after the delay.
    const Case cases[] = {
        {R"({})", "1000001", {"init"}, true},
        {R"({"offline": {"initialization": {"fails": true, "error": "Timeout", "message": "slow"}}})",
         "1000001",
         {"initFailed:Timeout:slow"},
         false},
        {R"({})", "", {"initFailed:InvalidArgument:'' is not a game id"}, false},
        {R"({})", "12ab", {"initFailed:InvalidArgument:'12ab' is not a game id"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " " + c.gameId);
        OfflineAdsService ads(script(c.config));
        auto l = std::make_shared<Listener>();
        ads.initialize(c.gameId, true, l);
        EXPECT_TRUE(l->calls.empty()) << "nothing is called inside the request";
        run(ads, 0.4f);
        // Not ready after 0.4 s, but decided by 0.6 s, so the default delay has to end between the
        // two.
        EXPECT_FALSE(ads.isInitialized());
        run(ads, 0.2f);
        EXPECT_EQ(l->calls, c.heard);
        EXPECT_EQ(ads.isInitialized(), c.initialised);
    }
    OfflineAdsService ads;
    // The listener is optional; this call starts the service without one.
    ads.initialize("1000001", false);
    run(ads, 1);
    auto late = std::make_shared<Listener>();
    ads.initialize("1000001", false, late);
    // Zero seconds pass, yet waiting callbacks are handed over. The service is already running, so
    // the late listener is answered without a second delay.
    ads.deliver(0);
    EXPECT_EQ(late->calls, std::vector<std::string>{"init"}) << "once is enough for the run";
}

TEST(OfflineAdsService, LoadsFillOrFailAndShowsEndAsTheirScriptSays) {
    // Video names neither a delay nor a length, so it takes 0.3 s and 1 s from the default entry.
    OfflineAdsService ads(script(R"({"offline": {"ads": {
        "default": {"loadDelay": 0.3, "showSeconds": 1},
        "Empty": {"fill": false},
        "Video": {"results": ["Completed", "Skipped", "Unknown", "Failed"], "click": true,
                  "picture": "ads/Video.png"}}}})"));
    auto l = std::make_shared<Listener>();
    ads.load("Video", l); // before initialisation: refused
    ads.deliver(0);
    EXPECT_EQ(l->calls, std::vector<std::string>{"loadFailed:Video:NotInitialized"});

    l->calls.clear();
    ads.initialize("1000001", false);
    ads.load("Video", l); // during initialisation: waits for it
    ads.load("Empty", l);
    run(ads, 0.7f);
    // The load delay starts only when initialisation has ended, so 0.7 s is still too early and
    // 0.9 s is enough for both answers.
    EXPECT_TRUE(l->calls.empty());
    run(ads, 0.2f);
    // The answers come in the order of the requests, and a missing fill takes as long as a
    // successful load.
    EXPECT_EQ(l->calls, (std::vector<std::string>{"loaded:Video", "loadFailed:Empty:NoFill"}));

    // The script lists four results but five shows are made: once the list is used up, its last
    // entry, Failed, is repeated.
    const char* expected[] = {"complete:Video:Completed", "complete:Video:Skipped",
                              "complete:Video:Unknown", "showFailed:Video:PlaybackError",
                              "showFailed:Video:PlaybackError"};
    for (const char* end : expected) {
        SCOPED_TRACE(end);
        // The first pass uses the ad loaded above. Each show consumes its ad, so every later pass
        // has to load again.
        if (!ads.isLoaded("Video")) {
            ads.load("Video", l);
            run(ads, 0.4f);
        }
        ASSERT_TRUE(ads.isLoaded("Video"));
        // Cleared after loading, so that the list compared below holds only what the show itself
        // reported.
        l->calls.clear();
        ads.show("Video", l);
        EXPECT_FALSE(ads.isLoaded("Video")) << "a show uses up what was loaded";
        // A show scripted to fail puts no ad on screen and reports no start, only the failure.
        bool plays = std::string(end).starts_with("complete");
        ASSERT_EQ(ads.houseAd().has_value(), plays);
        if (plays) {
            EXPECT_EQ(ads.houseAd()->picture, "ads/Video.png");
            EXPECT_FALSE(ads.houseAd()->closeButton);
            // The second request is refused without disturbing the running show, which still
            // reaches its scripted end.
            ads.show("Video", l); // a second show while one runs
            run(ads, 0.5f);
            EXPECT_NEAR(ads.houseAd()->countdown, 0.5f, 1e-4f);
            // Together with the 0.5 s before, this makes 1.1 s, just past the show length of 1 s.
            run(ads, 0.6f);
            EXPECT_FALSE(ads.houseAd().has_value()) << "closed itself at the countdown's end";
            ads.deliver(0);
            // The scripted click follows directly after the start, before the refusal of the
            // second show is reported.
            EXPECT_EQ(l->calls, (std::vector<std::string>{"start:Video", "click:Video",
                                                          "showFailed:Video:AlreadyShowing", end}));
        } else {
            ads.deliver(0);
            EXPECT_EQ(l->calls, std::vector<std::string>{end});
        }
    }
    l->calls.clear();
    ads.show("Video", l); // nothing loaded
    ads.show("Video");    // nothing loaded and nobody to tell
    ads.deliver(0);
    // Exactly one entry: the show without a listener is refused as well, but leaves no trace here.
    EXPECT_EQ(l->calls, std::vector<std::string>{"showFailed:Video:NotReady"});
}

TEST(OfflineAdsService, ClosingBeforeTheCountdownEndsIsASkip) {
    OfflineAdsService ads(script(R"({"offline": {"initialization": {"delay": 0},
        "ads": {"default": {"loadDelay": 0, "showSeconds": 5, "autoClose": false}}}})"));
    auto l = std::make_shared<Listener>();
    ads.initialize("1000001", false);
    ads.deliver(0);
    // The countdown is 5 s. Closing after 2 s counts as skipped; after 6 s it has run out and the
    // ad counts as completed, although it stayed open because autoClose is off.
    for (auto [wait, state] : {std::pair{2.0f, "Skipped"}, std::pair{6.0f, "Completed"}}) {
        l->calls.clear();
        ads.load("R", l);
        ads.deliver(0);
        ads.show("R", l);
        run(ads, wait);
        ASSERT_TRUE(ads.houseAd().has_value()) << "waits for the close button";
        // The close button is offered only once the countdown is over, but closeHouseAd() ends the
        // show in both cases.
        EXPECT_EQ(ads.houseAd()->closeButton, wait > 5);
        ads.clickHouseAd();
        ads.closeHouseAd();
        ads.deliver(0);
        EXPECT_EQ(l->calls, (std::vector<std::string>{"loaded:R", "start:R", "click:R",
                                                      std::string("complete:R:") + state}));
    }
}

TEST(OfflineAdsService, ListenersThatAreGoneOrThrowAreNotTheServicesProblem) {
    LogCapture log;
    OfflineAdsService ads(script(R"({"offline": {"ads": {"default": {"showSeconds": 1}}}})"));
    ads.initialize("1000001", false);
    auto freed = std::make_shared<Listener>();
    auto quiet = std::make_shared<Listener>();
    auto keeps = std::make_shared<Listener>();
    ads.load("A", freed);
    ads.load("B", quiet);
    ads.load("C", keeps);
    // A weak pointer can tell whether the service kept the listener alive. The reset below drops
    // the test's own reference, so expiry means that the service holds none.
    std::weak_ptr<Listener> watch = freed;
    freed.reset();
    quiet->alive = false; // destroyed, not yet freed
    // Long enough for initialisation and then for the three loads that were waiting on it.
    run(ads, 1.5f);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(quiet->calls.empty());
    EXPECT_EQ(keeps->calls, std::vector<std::string>{"loaded:C"});

    // Only the start callback throws; the others still record as in Listener, so the test can see
    // whether the show goes on.
    struct Thrower : Listener {
        void OnVantoAdsShowStart(const std::string&) override {
            throw std::runtime_error("bad\nline");
        }
    };
    auto thrower = std::make_shared<Thrower>();
    ads.show("C", thrower);
    run(ads, 1.5f);
    // The exception from the start callback must not cost the listener its completion callback.
    EXPECT_EQ(thrower->calls, std::vector<std::string>{"complete:C:Completed"});
    // The line break in the exception text is removed, so one failure stays one line in the log.
    EXPECT_EQ(log.count("Advertising callback failed: badline"), 1);
}

TEST(OfflineAdsService, BannerLoadsShowsAndHidesAtItsPosition) {
    auto owner = std::make_shared<AdsListener>();
    std::vector<std::string> heard;
    // Builds a set of callbacks tied to one owner. They all write into the same list, so the order
    // of events across calls can be compared.
    auto callbacks = [&](std::shared_ptr<AdsListener> o) {
        BannerCallbacks cb;
        cb.owner = o;
        cb.loaded = [&] { heard.push_back("loaded"); };
        cb.error = [&](const std::string& m) { heard.push_back("error:" + m); };
        cb.shown = [&] { heard.push_back("shown"); };
        cb.hidden = [&] { heard.push_back("hidden"); };
        cb.clicked = [&] { heard.push_back("clicked"); };
        return cb;
    };
    OfflineAdsService ads(script(R"({"offline": {"banner": {"picture": "ads/Banner.png"}}})"));
    ads.loadBanner("Banner_Android", callbacks(owner));
    ads.deliver(0);
    EXPECT_EQ(heard, std::vector<std::string>{"error:The advertising service is not initialised"});

    heard.clear();
    ads.initialize("1000001", false);
    // The position is set before any banner has been loaded and must still hold when it appears.
    ads.setBannerPosition(BannerPosition::TopRight);
    ads.showBanner("Banner_Android", callbacks(owner)); // not loaded: fetched first
    run(ads, 1);
    // Only the showing is reported; the fetch that had to come first does not call the loaded
    // callback.
    EXPECT_EQ(heard, std::vector<std::string>{"shown"});
    EXPECT_TRUE(ads.banner().visible);
    EXPECT_EQ(ads.banner().position, BannerPosition::TopRight);
    EXPECT_EQ(ads.banner().picture, "ads/Banner.png");
    ads.clickBanner();
    ads.hideBanner();
    ads.clickBanner(); // hidden: nothing to tap
    ads.deliver(0);
    EXPECT_FALSE(ads.banner().visible);
    // This is why the next showBanner() can be answered by a delivery of zero seconds, with no
    // fetch in between.
    EXPECT_TRUE(ads.banner().loaded) << "hidden, not destroyed";
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "clicked", "hidden"}));

    heard.clear();
    auto gone = std::make_shared<AdsListener>();
    ads.showBanner("Banner_Android", callbacks(gone));
    // The owner goes after the request but before the delivery, so the check has to happen when
    // the callback is due, not when it is registered.
    gone.reset();
    ads.deliver(0);
    EXPECT_TRUE(heard.empty()) << "an owner that is gone hears nothing";
    EXPECT_TRUE(ads.banner().visible);

    heard.clear();
    ads.hideBanner(true);
    // The new script takes effect on the running service: the placement that filled before now
    // fails with the scripted message, without another initialize().
    ads.configure(script(R"({"offline": {"banner": {"fill": false, "message": "empty"}}})"));
    ads.loadBanner("Banner_Android", callbacks(owner));
    run(ads, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"error:empty"});
    EXPECT_FALSE(ads.banner().loaded);
}

TEST(AdsConfig, TheFileKeepsTheGamesIdentifiersAndBadTextIsRefused) {
    // Reads the game's own file, not a fixture, so changing one of these placement names in the
    // game's data fails here.
    auto file = AdsConfig::loadFile(std::string(HILLHAUL_ASSETS_DIR) + "/ads/ads.json");
    ASSERT_TRUE(file.ok()) << file.error();
    const AdsIds& ids = file.value().ids;
    EXPECT_EQ(ids.rewarded.android, "Rewarded_Android");
    EXPECT_EQ(ids.rewarded.ios, "Rewarded_iOS");
    EXPECT_EQ(ids.interstitial.android, "Interstitial_Android");
    EXPECT_EQ(ids.interstitial.ios, "Interstitial_iOS");
    EXPECT_EQ(ids.banner.android, "Banner_Android");
    EXPECT_EQ(ids.banner.ios, "Banner_iOS");
    EXPECT_EQ(ids.integrationRewarded.android, "rewardedVideo");
    // The game id only has to be present; its value is not fixed by this test.
    EXPECT_FALSE(ids.gameId.android.empty());

    // Covers broken text, a list in place of an object, a number used as an id, an unknown result,
    // an empty result list, a negative delay and an unknown error name.
    const char* bad[] = {
        "{",
        "[]",
        R"({"gameIds": {"android": 5}})",
        R"({"offline": {"ads": {"default": {"results": ["Maybe"]}}}})",
        R"({"offline": {"ads": {"default": {"results": []}}}})",
        R"({"offline": {"ads": {"default": {"loadDelay": -1}}}})",
        R"({"offline": {"initialization": {"error": "Oops"}}})",
    };
    for (const char* text : bad)
        EXPECT_FALSE(AdsConfig::parse(text).ok()) << text;
}

TEST(AdsConfig, AKeyTwiceIsRefusedAsInScenesNotReadAsItsLastValue) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The repeated keys sit at three depths: inside the ids, at the top level and inside a single
    // ad. Taking the last value would silently script a failing initialisation in the second case.
    const Case cases[] = {
        {R"({"gameIds": {"android": "1", "android": "2"}})", "the key 'android' appears twice"},
        {R"({"offline": {}, "offline": {"initialization": {"fails": true}}})",
         "the key 'offline' appears twice"},
        {R"({"offline": {"ads": {"default": {"fill": true, "fill": false}}}})",
         "the key 'fill' appears twice"},
    };
    for (const Case& c : cases) {
        auto parsed = AdsConfig::parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        // The whole message is compared, including the part that says which configuration was
        // being read.
        EXPECT_EQ(parsed.error(), std::string("the advertising configuration: ") + c.says);
    }
    // The same keys, each used once, are accepted, so it is the repetition that is refused.
    EXPECT_TRUE(AdsConfig::parse(R"({"gameIds": {"android": "1", "ios": "2"}})").ok());
}

} // namespace
} // namespace hh::test
