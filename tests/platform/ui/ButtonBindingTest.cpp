// What a click and a slider's change run: the scene's bindings, then the code's handlers,
// each guarded, all of them whatever an earlier one does.
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "support/LogCapture.hpp"
#include "support/Switchboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The order of the onClick bindings matters: Fail comes first and Hide switches off the button's
// own object second, so SetCount runs only if neither ends the click. On the slider, SetLevel has
// no argument of its own and gets the slider's value.
constexpr const char* kMenu = R"({"objects": [
  {"id": "board", "components": [{"type": "Switchboard"}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "Button", "fields": {"onClick": [
    {"target": "board", "component": "Switchboard", "operation": "Fail"},
    {"target": "board", "component": "Switchboard", "operation": "Hide", "argument": "menu"},
    {"target": "board", "component": "Switchboard", "operation": "SetCount", "argument": 2}
  ]}}]},
  {"id": "volume", "components": [{"type": "Slider", "fields": {"maxValue": 10,
    "wholeNumbers": true, "onValueChanged": [
    {"target": "board", "component": "Switchboard", "operation": "SetLevel"},
    {"target": "board", "component": "Switchboard", "operation": "Ping"}
  ]}}]}
]})";

TEST(ButtonClick, RunsEveryBindingAndThenTheHandlersWhenOneThrowsAndOneHidesTheButton) {
    TestWorld world(withSwitchboard());
    world.load(kMenu);
    world.step();
    Ref<Button> button = world.scene().find("Menu")->component<Button>();
    ASSERT_TRUE(button);
    std::vector<std::string> handled;
    // The throwing handler is added first, so the second one is reached only if the error is
    // caught for each handler separately.
    button->addHandler([&] {
        handled.push_back("first");
        throw std::runtime_error("handler broke");
    });
    button->addHandler([&] { handled.push_back("second"); });
    // The journal is static and shared by every Switchboard, so it is emptied just before the
    // click to leave only that click's calls.
    Switchboard::journal.clear();
    LogCapture log;
    EXPECT_TRUE(button->click());
    // Fail is in the journal although it throws, and Hide's argument, the id "menu", arrives as
    // the object named Menu.
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"Fail", "Hide Menu", "SetCount 2"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"first", "second"}));
    // The board has no name in the scene, so the message shows its id; the button's error below
    // shows the name Menu.
    EXPECT_EQ(log.count("Error in Switchboard on 'board' (Switchboard.Fail): the switch is stuck"),
              1)
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("Error in Button on 'Menu' (click): handler broke"), 1);

    // Hidden now, the button ignores clicks.
    Switchboard::journal.clear();
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(Switchboard::journal.empty());
}

TEST(ButtonClick, ABindingWhoseComponentIsGoneIsALogLineAndTheRestStillRun) {
    TestWorld world(withSwitchboard());
    world.load(kMenu);
    world.step();
    Ref<Switchboard> board = world.scene().findComponent<Switchboard>();
    // Only the component is destroyed, not the object that the bindings target. Hide then cannot
    // run either, so the button stays shown and the click still counts.
    world.scene().destroy(*board);
    world.step();
    LogCapture log;
    Ref<Button> button = world.scene().find("Menu")->component<Button>();
    int handled = 0;
    button->addHandler([&] { ++handled; });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(log.count("Cannot call Switchboard.Fail: its component is gone"), 1);
    EXPECT_EQ(log.count("Cannot call Switchboard.SetCount: its component is gone"), 1);
    EXPECT_EQ(handled, 1);
}

TEST(SliderChange, PassesTheKeptValueToFloatOperationsAndCallsTheOthersBare) {
    TestWorld world(withSwitchboard());
    world.load(kMenu);
    world.step();
    Ref<Slider> slider = world.scene().findComponent<Slider>();
    ASSERT_TRUE(slider);
    Switchboard::journal.clear();
    // With wholeNumbers set, 6.7 is kept as 7, within the maximum of 10, and SetLevel receives
    // that 7 and not the raw 6.7.
    slider->setValue(6.7f);
    slider->setValue(7.2f); // rounds to the same kept value: no change, no calls
    // Exactly one pair of calls: a second SetLevel and Ping would mean that 7.2 had counted as a
    // change.
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"SetLevel 7.000000", "Ping"}));
}

} // namespace
} // namespace hh::test
