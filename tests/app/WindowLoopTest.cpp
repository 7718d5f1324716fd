// The game's frame loop in a window, run on a window of the test's own: real frame times
// cut after a stall, the end when the window is closed or a stop signal comes with nothing
// saved lost, and sleep rather than frames while minimised.
#include "app/WindowLoop.hpp"
#include "app/FrameClock.hpp"
#include "menu/MainUtility.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/StopSignals.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace hh::test {
namespace {

/// A clock that only the test moves: the window's frames and waits, and sleeps, take time.
struct ManualTime {
    double now = 0;
    double slept = 0;
    FrameClock::Source source() {
        return {[this] { return now; },
                [this](double s) {
                    slept += s;
                    now += s;
                }};
    }
};

/// A window whose frames take `frameSeconds` to show and whose waits take 1 s; it is
/// minimised for the first looks given in `minimisedAt`, and counts its waits.
struct FakeWindow : LoopWindow {
    explicit FakeWindow(ManualTime& t) : time(t) {}
    ManualTime& time;
    double frameSeconds = 1.0 / 60.0;
    std::vector<bool> minimisedAt; ///< per look; past the end: shown
    mutable std::size_t looks = 0;
    int waits = 0;
    bool vsync = true;
    bool minimised() const override {
        const std::size_t i = looks++;
        return i < minimisedAt.size() && minimisedAt[i];
    }
    void waitForEvents(double) override {
        ++waits;
        time.now += 1;
    }
    bool paced() const override { return vsync; }
    void afterFrame(Engine&) override { time.now += frameSeconds; }
};

std::unique_ptr<KeyScript> keys(const char* script) {
    auto parsed = KeyScript::parse(script);
    EXPECT_TRUE(parsed) << parsed.error();
    return std::make_unique<KeyScript>(std::move(parsed.value()));
}

TEST(FrameClock, GivesTheRealFrameTimeCutAfterAStallAndHoldsAPace) {
    ManualTime time;
    FrameClock clock(time.source());
    struct Case {
        double at; ///< the clock's reading at the frame
        float seconds;
    };
    // The first frame, a 60 Hz frame, a 5 s stall, a clock that went back, a NaN.
    const Case cases[] = {{10.0, FrameClock::kFirstFrameTime},
                          {10.016, 0.016f},
                          {15.016, FrameClock::kMaxFrameTime},
                          {15.0, 0},
                          {std::nan(""), 0},
                          {20.0, 0}};
    for (const Case& c : cases) {
        time.now = c.at;
        EXPECT_NEAR(clock.next(), c.seconds, 1e-6f) << "at " << c.at;
    }
    // Holding a frame sleeps for what is left of it, and nothing when it is over.
    time.now = 20.005;
    clock.holdFrame(0.02);
    EXPECT_NEAR(time.slept, 0.015, 1e-9);
    clock.holdFrame(0.02);
    EXPECT_NEAR(time.slept, 0.015, 1e-9);
    // After a wait the next frame starts afresh rather than counting the wait.
    time.now = 100.0;
    clock.restart();
    EXPECT_FLOAT_EQ(clock.next(), FrameClock::kFirstFrameTime);
}

TEST(WindowLoop, ClosingTheWindowEndsTheLoopAfterThatFrameWithTheCoinsSaved) {
    // The main menu's developer key E adds coins in frame 30; the window closes in frame 31.
    TempFolder data;
    const auto file = data.path() / "progress.db";
    long frames = 0;
    {
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        config.prefs = std::make_unique<PreferenceStore>(PreferenceStore::openFile(file));
        config.input = keys("30:E 31:close");
        Engine engine(std::move(config), registerAllComponents());
        SceneOverrides developer; // a developer's window: --dev
        useDeveloperKeys(engine, developer);
        ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
        ManualTime time;
        FakeWindow window(time);
        window.frameSeconds = 2; // a stalled machine
        frames = WindowLoop(engine, window, FrameClock(time.source())).run();
        EXPECT_TRUE(engine.quitRequested());
        EXPECT_FLOAT_EQ(engine.time().realFrameTime, FrameClock::kMaxFrameTime);
    }
    EXPECT_EQ(frames, 31);
    PreferenceStore reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened.readInt(keys::kCoins), 1400 + 14000);
}

TEST(WindowLoop, AStopSignalEndsItAfterTheNextFrameAsClosingTheWindowDoes) {
    // SIGTERM comes during frame 30 (shown, or minimised: during its wait); the key E adds
    // coins in frame 20, and the window would close only in frame 90.
    struct SignallingWindow : FakeWindow {
        using FakeWindow::FakeWindow;
        int frames = 0;
        void afterFrame(Engine& engine) override {
            FakeWindow::afterFrame(engine);
            if (++frames == 30) std::raise(SIGTERM);
        }
        void waitForEvents(double seconds) override {
            FakeWindow::waitForEvents(seconds);
            if (++frames == 30) std::raise(SIGTERM);
        }
    };
    for (bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        TempFolder data;
        const auto file = data.path() / "progress.db";
        long frames = 0;
        {
            const StopSignals stopSignals;
            EngineConfig config;
            config.assetsDir = HILLHAUL_ASSETS_DIR;
            config.prefs = std::make_unique<PreferenceStore>(PreferenceStore::openFile(file));
            config.input = keys("20:E 90:close");
            Engine engine(std::move(config), registerAllComponents());
            SceneOverrides developer; // the key E works in a developer's window only
            useDeveloperKeys(engine, developer);
            ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
            ManualTime time;
            SignallingWindow window(time);
            window.minimisedAt.assign(minimised ? 100 : 0, true);
            frames = WindowLoop(engine, window, FrameClock(time.source())).run();
            EXPECT_EQ(StopSignals::received(), SIGTERM);
        }
        EXPECT_EQ(frames, 31);
        EXPECT_EQ(PreferenceStore::openFile(file).readInt(keys::kCoins), 1400 + 14000);
    }
}

TEST(WindowLoop, WhileMinimisedItSleepsAndNothingMoves) {
    for (bool vsync : {true, false}) {
        SCOPED_TRACE(vsync ? "vsync" : "no vsync");
        TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, keys("12:close"));
        world.load(R"({"objects": []})");
        ManualTime time;
        FakeWindow window(time);
        window.vsync = vsync;
        window.frameSeconds = 0.01; // drawn fast: without vsync the loop holds the pace
        window.minimisedAt = {false, true, true, true, true, true};
        EXPECT_EQ(WindowLoop(world.engine(), window, FrameClock(time.source())).run(), 12);
        EXPECT_EQ(window.waits, 5);
        // Of the twelve frames the five minimised took no time.
        const double frame = vsync ? 0.01 : WindowLoop::kUnpacedFrame;
        EXPECT_NEAR(world.engine().time().gameTime, FrameClock::kFirstFrameTime * 2 + 5 * frame,
                    1e-5);
    }
}

} // namespace
} // namespace hh::test
