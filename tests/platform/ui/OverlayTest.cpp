// Overlay calls: once a frame after everything else of the frame's components, to the
// started, enabled overlay listeners only.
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
struct FailingOverlay : Component, OverlayListener {
    void onOverlay() override { throw std::runtime_error("no font"); }
};

struct Overlay : ::testing::Test {
    Overlay() { Recorder::journal.clear(); }
    TestWorld world;
};

TEST_F(Overlay, ComesLastInTheFrameAndOnlyToStartedEnabledListeners) {
    LogCapture log;
    SceneObject& o = world.scene().createObject("hud");
    o.addComponent<FailingOverlay>();
    o.addComponent<OverlayRecorder>().label = "hud";
    auto& quiet = o.addComponent<OverlayOnly>();
    auto& off = o.addComponent<OverlayOnly>();
    off.setEnabled(false);
    Recorder::journal.clear();

    world.engine().runFrame(0.005f); // no physics step
    EXPECT_EQ(Recorder::journal, (Journal{"hud:start", "hud:frame", "hud:after", "hud:overlay"}));
    world.step(2);
    EXPECT_EQ(quiet.overlays, 3) << "a listener needs no frame hook of its own";
    EXPECT_EQ(off.overlays, 0);
    EXPECT_EQ(log.count("FailingOverlay"), 1) << "one line, repeats collapsed";
    EXPECT_EQ(log.count("(overlay): no font"), 1);

    struct Late : OverlayOnly {};
    auto& late = world.scene().createObject("late").addComponent<Late>();
    EXPECT_EQ(late.overlays, 0) << "not started yet";
    world.step();
    EXPECT_EQ(late.overlays, 1);
}

} // namespace
} // namespace hh::test
