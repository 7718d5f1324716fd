// The menu's scheme and tilt sensitivity: stored, the panel closed, and the next level scene
// using them.
#include "driving/ControllSelection.hpp"
#include "driving/InputWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(ControllSelection, TheChoiceReachesTheNextLevel) {
    InputWorld world;
    world.load(R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "ControllSelection"}]},
        {"id": "panel", "name": "ControlPanel"}]})");
    Ref<ControllSelection> choice = world.scene().findComponent<ControllSelection>();
    choice->SelectControl(1);
    choice->SetTiltFullLock(40);
    choice->SetFalse(world.scene().find("ControlPanel"));
    EXPECT_EQ(world.prefs().readInt("Controll"), 1);
    EXPECT_EQ(world.prefs().readFloat("hhTiltFullLock"), 40);
    EXPECT_FALSE(world.object("ControlPanel").activeSelf());

    world.start(R"("controllType": "Mobile")");
    EXPECT_TRUE(world.object("ArrowKeys").activeSelf());
    EXPECT_FALSE(world.object("SteeringWheel").activeSelf());
    EXPECT_EQ(world.input().tiltFullLock(), 40);
}

} // namespace
} // namespace hh::test
