// The attract demo's way down its road, in process on a small menu: it waits for each
// button to be shown, keeps a picture of the screen before clicking it, passes over a look
// at a scene that is not there, and gives up, naming what it waited for, on a button that
// never comes.
#include "app/AttractDemo.hpp"
#include "support/Switchboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh::test {
namespace {

// "Open" shows the panel holding "Go"; "Go" pings.
constexpr const char* kMenu = R"({"objects": [
  {"id": "board", "name": "Board", "components": [{"type": "Switchboard"}]},
  {"id": "open", "name": "Open", "components": [{"type": "Button", "fields": {"onClick": [
    {"target": "board", "component": "Switchboard", "operation": "Show", "argument": "panel"}]}}]},
  {"id": "panel", "name": "Panel", "active": false},
  {"id": "go", "name": "Go", "parent": "panel", "components": [{"type": "Button", "fields": {
    "onClick": [{"target": "board", "component": "Switchboard", "operation": "Ping"}]}}]}
]})";

/// Runs the demo's `steps` over the menu for `frames`; its failure, or empty. What it
/// clicked and the pictures it named go into the Switchboard's journal, in order.
std::string runDemo(std::vector<AttractDemo::Step> steps, int frames) {
    TestWorld world(withSwitchboard());
    world.load(kMenu, "Menu");
    Switchboard::journal.clear();
    AttractDemo demo("shots", std::move(steps));
    for (int i = 0; i < frames && demo.failure().empty(); ++i) {
        demo.afterInput(world.engine());
        world.step();
        demo.afterFrame(world.engine());
        if (demo.nextShot()) Switchboard::journal.push_back(demo.nextShot()->filename().string());
    }
    return demo.failure();
}

TEST(AttractDemoSteps, ClicksEachShownButtonAfterItsPictureInTurn) {
    const std::string failure = runDemo({{"Splash", "", "splash", 5},
                                         {"Menu", "Open", "menu", 10},
                                         {"Menu", "Go", "panel", 10},
                                         {"Menu", "", "after", 3}},
                                        AttractDemo::kDriveShotFrames + 100);
    EXPECT_EQ(failure, "");
    // The splash was not there and is passed over; each picture comes before its click, and
    // the drive's first picture follows the last screen.
    EXPECT_EQ(Switchboard::journal,
              (std::vector<std::string>{"start", "01-menu.png", "Show Panel", "02-panel.png",
                                        "Ping", "03-after.png", "04-drive.png"}));
}

TEST(AttractDemoSteps, GivesUpOnAButtonThatNeverShowsNamingIt) {
    const std::string failure = runDemo({{"Menu", "Go", "panel"}}, AttractDemo::kGiveUpFrames + 10);
    EXPECT_EQ(failure, "attract: gave up waiting for Go in Menu");
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"start"}));
}

} // namespace
} // namespace hh::test
