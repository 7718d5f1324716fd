// The application's pause and return: once per change, to the started components that
// take it, right after input and before the frame's start calls; guarded like every call.
#include "platform/input/KeyScript.hpp"
#include "support/LogCapture.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

/// Fails its pause call.
struct Grumpy : Component {
    static constexpr std::string_view kType = "Grumpy";
    void onApplicationPause(bool) override { throw std::runtime_error("not now"); }
};

/// The journal without the physics steps and frame calls.
Journal pauseCalls() {
    Journal out;
    for (const std::string& e : Recorder::journal)
        if (e.find(":app") != std::string::npos || e.find(":start") != std::string::npos)
            out.push_back(e);
    return out;
}

TEST(ApplicationPause, EachChangeReachesTheStartedComponentsOnceAfterInput) {
    Recorder::journal.clear();
    // Focus lost twice over (one change), back in frame 4, lost again in frame 6.
    auto script = KeyScript::parse("2:focus:off 3:focus:off 4:focus:on 6:focus:off");
    ASSERT_TRUE(script) << script.error();
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                    std::make_unique<KeyScript>(std::move(script.value())));
    LogCapture log;
    world.scene().createObject("grumpy").addComponent<Grumpy>();
    world.scene().createObject("a").addComponent<Recorder>().label = "a";
    auto& off = world.scene().createObject("off").addComponent<Recorder>();
    off.label = "off";
    off.setEnabled(false);
    world.step(1);
    // Made in frame 2 after the input: it starts in that frame, after the pause call.
    world.scene().createObject("late").addComponent<Recorder>().label = "late";
    world.step(5);
    EXPECT_EQ(pauseCalls(), (Journal{"a:start", "a:app paused", "late:start", "a:app back",
                                     "late:app back", "a:app paused", "late:app paused"}));
    EXPECT_TRUE(world.engine().applicationPaused());
    EXPECT_EQ(log.count("not now"), 3) << "each call of the failing one is logged";

    // The engine's own way in, as a test or a script says it.
    Recorder::journal.clear();
    world.engine().setApplicationPaused(false);
    world.engine().setApplicationPaused(true); // the last word stands: no change
    world.step(1);
    EXPECT_EQ(pauseCalls(), Journal{});
}

} // namespace
} // namespace hh::test
