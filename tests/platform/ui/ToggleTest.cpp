// A toggle's changes, from code and from the pointer, reach its bindings and handlers once
// per change.
#include "platform/ui/Toggle.hpp"
#include "support/LogCapture.hpp"
#include "support/Switchboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

// Both anchors sit at the screen's bottom-left corner, so the toggle covers x 0 to 100 and y 0 to
// 40 with y up; the pointer positions in the test below rely on that. The two bindings run in the
// order they are listed here, which the journal check depends on.
constexpr const char* kFog = R"({"objects": [
  {"id": "board", "components": [{"type": "Switchboard"}]},
  {"id": "fog", "name": "Fog", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
      "offsetMin": [0, 0], "offsetMax": [100, 40]}},
    {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [
      {"target": "board", "component": "Switchboard", "operation": "SetFlag"},
      {"target": "board", "component": "Switchboard", "operation": "Ping"}]}}]}
]})";

TEST(Toggle, EveryChangeFromCodeOrPointerReachesBindingsThenHandlersAndRepeatsAreSilent) {
    TestWorld world(withSwitchboard());
    world.load(kFog);
    world.step();
    Ref<Toggle> fog = world.scene().find("Fog")->component<Toggle>();
    EXPECT_TRUE(fog->isOn()) << "the scene's value, set without a change event";
    std::vector<bool> heard;
    fog->addHandler([&](bool on) { heard.push_back(on); });
    // The journal belongs to the Switchboard class rather than to this world, so it is emptied
    // here to leave only what the calls below write.
    Switchboard::journal.clear();

    fog->setIsOn(true); // the value it has
    fog->setIsOn(false);
    fog->setIsOn(false);
    // Three calls hold a single real change, so one pair of entries and one heard value are
    // expected.
    EXPECT_EQ(Switchboard::journal, (Journal{"SetFlag false", "Ping"}));
    EXPECT_EQ(heard, (std::vector<bool>{false}));

    PointerInput& pointer = world.engine().pointers();
    pointer.press(0, {50, 20}); // pressed and released on it: flips
    pointer.release(0, {60, 20});
    world.step();
    // The first tap has turned it on again. This one is let go at 300, 300, outside the 100 x 40
    // rectangle, so the value must stay on.
    pointer.press(0, {50, 20}); // let go off it: nothing
    pointer.move(0, {300, 300});
    pointer.release(0, {300, 300});
    world.step();
    EXPECT_TRUE(fog->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    fog->interactable = false;
    EXPECT_FALSE(fog->click());
    pointer.press(0, {50, 20});
    pointer.release(0, {50, 20});
    world.step();
    EXPECT_TRUE(fog->isOn()) << "not interactable";
    fog->setIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false})) << "code still sets it";
}

TEST(Toggle, BindsOnlyOperationsTakingABoolOrNothing) {
    TestWorld world(withSwitchboard());
    LogCapture log;
    Status s = world.engine().loadSceneTextNow(R"({"objects": [
      {"id": "board", "components": [{"type": "Switchboard"}]},
      {"id": "t", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "board", "component": "Switchboard", "operation": "SetLevel"}]}}]}]})",
                                               "Bad");
    ASSERT_FALSE(s.ok());
    // The operation's parameter type is checked while the scene loads, so a wrong binding fails
    // the load before the toggle ever changes.
    EXPECT_NE(s.error().find("Switchboard.SetLevel takes a float; this control passes true or "
                             "false or nothing"),
              std::string::npos)
        << s.error();
}

} // namespace
} // namespace hh::test
