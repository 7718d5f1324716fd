// Overlay calls: once a frame after everything else of the frame's components, to the
// started, enabled overlay listeners only.
#include "platform/ui/Overlay.hpp"
#include "platform/ui/OverlayListener.hpp"
#include "support/LogCapture.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

/// Records its frame calls and its overlay calls.
struct OverlayRecorder : Recorder, OverlayListener {
    void onOverlay() override { note("overlay"); }
};
/// Draws an overlay and takes no frame call.
struct OverlayOnly : Component, OverlayListener {
    int overlays = 0;
    void onOverlay() override { ++overlays; }
};
// Throws in every frame. The test adds it ahead of the other listeners, so they are heard only if
// its failure is caught for it alone.
struct FailingOverlay : Component, OverlayListener {
    void onOverlay() override { throw std::runtime_error("no font"); }
};

struct OverlayCalls : ::testing::Test {
    // The recorder's journal is static, so entries of an earlier test would otherwise show up in
    // this one.
    OverlayCalls() { Recorder::journal.clear(); }
    TestWorld world;
};

TEST_F(OverlayCalls, ComesLastInTheFrameAndOnlyToStartedEnabledListeners) {
    LogCapture log;
    SceneObject& o = world.scene().createObject("hud");
    o.addComponent<FailingOverlay>();
    o.addComponent<OverlayRecorder>().label = "hud";
    auto& quiet = o.addComponent<OverlayOnly>();
    auto& off = o.addComponent<OverlayOnly>();
    off.setEnabled(false);
    // Drops whatever was recorded while the components were added, so the check below sees the
    // frame's own calls.
    Recorder::journal.clear();

    world.engine().runFrame(0.005f); // no physics step
    EXPECT_EQ(Recorder::journal, (Journal{"hud:start", "hud:frame", "hud:after", "hud:overlay"}));
    world.step(2);
    // Three overlay calls: one from the short frame and two from the steps.
    EXPECT_EQ(quiet.overlays, 3) << "a listener needs no frame hook of its own";
    EXPECT_EQ(off.overlays, 0);
    EXPECT_EQ(log.count("FailingOverlay"), 1) << "one line, repeats collapsed";
    EXPECT_EQ(log.count("(overlay): no font"), 1);

    // Added between frames, this listener has had no start call yet. The next step starts it and
    // draws its overlay in the same frame.
    struct Late : OverlayOnly {};
    auto& late = world.scene().createObject("late").addComponent<Late>();
    EXPECT_EQ(late.overlays, 0) << "not started yet";
    world.step();
    EXPECT_EQ(late.overlays, 1);
}

/// Draws the frame number at the top of the screen, full width.
struct FrameCounter : Component, OverlayListener {
    void onOverlay() override {
        const float width = static_cast<float>(engine().screen().width);
        // Width and frame number are read anew at each call. After three steps the text is "3",
        // and the box is as wide as the 1280 pixels of the test's screen.
        Overlay::of(*this).label({0, 0, width, 48}, std::to_string(engine().time().frame),
                                 {Overlay::Alignment::UpperCenter, 24, Color{0, 0, 0, 1}});
    }
};

TEST(OverlayText, TheHeadlessOverlayKeepsWhatTheLastFrameDrew) {
    TestWorld world;
    auto& counter = world.scene().createObject("fps").addComponent<FrameCounter>();
    world.step(3);
    const auto& drawn = world.engine().overlay().texts();
    // Each of the three frames drew one text. A list that was not emptied between frames would
    // hold three.
    ASSERT_EQ(drawn.size(), 1u) << "only the last frame's text";
    EXPECT_EQ(drawn[0].text, "3");
    EXPECT_EQ(drawn[0].rect, (Overlay::Rect{0, 0, 1280, 48}));
    EXPECT_EQ(drawn[0].style.alignment, Overlay::Alignment::UpperCenter);
    EXPECT_EQ(drawn[0].style.fontSize, 24);
    EXPECT_EQ(drawn[0].style.color, (Color{0, 0, 0, 1}));
    counter.setEnabled(false);
    world.step();
    // The list is emptied even in a frame where nobody draws, so the text of a disabled counter
    // does not linger.
    EXPECT_TRUE(world.engine().overlay().texts().empty());
}

} // namespace
} // namespace hh::test
