// The frame-time overlay: shown only when chosen, smoothed, and laid out for the screen.
#include "platform/ui/Overlay.hpp"
#include "settings/FPS.hpp"
#include "settings/FPSDisplay.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hh::test {
namespace {

// Puts both frame-time overlays on one object and runs frames of a chosen length, so that the
// smoothed time, text and layout can be compared with worked-out values. Overlays stores the
// ShowFPS choice, loads the scene and then steps it through frames(); the tests read each
// component's shown() and, once, what the engine's overlay drew.
constexpr const char* kOverlays = R"({"objects": [{"id": "o", "components": [
    {"type": "FPS", "fields": {"color": [1, 0.5, 0, 1]}}, {"type": "FPSDisplay"}]}]})";

struct Overlays {
    TestWorld world;
    explicit Overlays(int showFPS = 3) {
        // Stored before the load, so the choice is in place however early the components read it.
        EXPECT_TRUE(world.prefs().writeInt("ShowFPS", showFPS));
        world.load(kOverlays);
    }
    FPS& fps() { return *world.scene().findComponent<FPS>(); }
    FPSDisplay& display() { return *world.scene().findComponent<FPSDisplay>(); }
    void frames(int n, float seconds) {
        for (int i = 0; i < n; ++i)
            world.engine().runFrame(seconds);
    }
};

TEST(FrameTimeOverlay, ShowsTheSmoothedFrameTimeAndRate) {
    struct Case {
        int frames;
        const char* text;
    };
    // From 0 the shown time climbs toward 20 ms: 1 - 0.9^n of the way after n frames.
    for (Case c : {Case{1, "2.0 ms (500 fps)"}, Case{10, "13.0 ms (77 fps)"},
                   Case{200, "20.0 ms (50 fps)"}}) {
        SCOPED_TRACE(c.frames);
        Overlays o;
        // For ten frames 0.9^10 is about 0.349, so 0.651 of 20 ms gives 13.0 ms, and 1000 / 13.03
        // rounds to 77 fps.
        o.frames(c.frames, 0.02f);
        EXPECT_EQ(o.fps().shown().text, c.text);
        EXPECT_EQ(o.display().shown().text, c.text);
        const auto& drawn = o.world.engine().overlay().texts();
        ASSERT_EQ(drawn.size(), 2u) << "both draw through the overlay";
        EXPECT_EQ(drawn[0].text, c.text);
        EXPECT_EQ(drawn[1].style.alignment, Overlay::Alignment::UpperCenter);
    }
}

TEST(FrameTimeOverlay, FollowsAChangeOfRateByATenthAFrame) {
    Overlays o;
    // After 300 frames 0.9^300 is about 2e-14, so the climb from 0 has died out and 1/60 s can
    // serve as the exact starting point below.
    o.frames(300, 1.0f / 60);
    o.frames(10, 1.0f / 30);
    // The share of the step from 1/60 to 1/30 covered so far; ten frames should give 1 - 0.9^10,
    // about 0.651.
    float covered = (o.fps().smoothedFrameTime() - 1.0f / 60) / (1.0f / 30 - 1.0f / 60);
    EXPECT_NEAR(covered, 1 - std::pow(0.9f, 10.0f), 1e-3f);

    o.world.engine().setTimeScale(0); // frozen: the frame time is 0 and the rate unbounded
    o.frames(400, 1.0f / 60);
    EXPECT_LT(o.fps().smoothedFrameTime(), 1e-6f);
    o.world.engine().setTimeScale(1);
    // An infinity or NaN caught in the running average would never fade out, so reaching 20 ms
    // again shows that the frozen frames left it finite.
    o.frames(300, 0.02f);
    EXPECT_EQ(o.fps().shown().text, "20.0 ms (50 fps)");
}

TEST(FrameTimeOverlay, ItsTwoLayoutsAt720Lines) {
    Overlays o;
    o.frames(1, 0.02f);
    const FrameTimeText& fps = o.fps().shown();
    EXPECT_EQ(fps.width, 1280);
    EXPECT_EQ(fps.height, 48);
    EXPECT_EQ(fps.fontSize, 48);
    EXPECT_EQ(fps.alignment, FrameTimeText::Alignment::UpperLeft);
    EXPECT_EQ(fps.color, (Color{1, 0.5f, 0, 1}));
    const FrameTimeText& display = o.display().shown();
    EXPECT_EQ(display.width, 1280);
    EXPECT_EQ(display.height, 14);
    EXPECT_EQ(display.fontSize, 24);
    EXPECT_EQ(display.alignment, FrameTimeText::Alignment::UpperCenter);
    EXPECT_EQ(display.color, Color::black());
}

TEST(FrameTimeOverlay, IsOffUnlessChosen) {
    // Only 3 means chosen; another nonzero number is not enough.
    for (int stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        Overlays o(stored);
        o.frames(5, 0.02f);
        for (FrameTimeOverlay* overlay : {static_cast<FrameTimeOverlay*>(&o.fps()),
                                          static_cast<FrameTimeOverlay*>(&o.display())}) {
            EXPECT_FALSE(overlay->enabled());
            // Still 0 after five frames, so an overlay that is off does not average either.
            EXPECT_EQ(overlay->smoothedFrameTime(), 0);
            EXPECT_TRUE(overlay->shown().text.empty());
        }
    }
}

} // namespace
} // namespace hh::test
