// A control held down by a finger: its press, every frame it is held and its release run
// the scene's bindings, whichever way the finger slides, with several fingers at once.
#include "platform/ui/HoldButton.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/UiRect.hpp"
#include "support/Switchboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace hh::test {
namespace {

// Two pedals side by side on the left half of the screen, each journalling its calls.
constexpr const char* kPedals = R"({"objects": [
  {"id": "board", "components": [{"type": "Switchboard"}]},
  {"id": "gas", "name": "Gas", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                  "offsetMin": [0, 0], "offsetMax": [100, 100]}},
    {"type": "HoldButton", "fields": {
      "onDown": [{"target": "board", "component": "Switchboard", "operation": "SetFlag",
                  "argument": true}],
      "onHeld": [{"target": "board", "component": "Switchboard", "operation": "Ping"}],
      "onUp": [{"target": "board", "component": "Switchboard", "operation": "Fail"},
               {"target": "board", "component": "Switchboard", "operation": "SetFlag",
                "argument": false}]}}]},
  {"id": "horn", "name": "Horn", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                  "offsetMin": [200, 0], "offsetMax": [300, 100]}},
    {"type": "HoldButton", "fields": {
      "onDown": [{"target": "board", "component": "Switchboard", "operation": "SetLabel",
                  "argument": "on"}],
      "onUp": [{"target": "board", "component": "Switchboard", "operation": "SetLabel",
                "argument": "off"}]}}]}
]})";

struct Pedals {
    Pedals() {
        world = std::make_unique<TestWorld>(withSwitchboard());
        world->load(kPedals);
        world->step();
        Switchboard::journal.clear();
    }
    PointerRouter& router() { return world->scene().system<PointerRouter>(); }
    HoldButton& button(const char* name) {
        return *world->scene().find(name)->component<HoldButton>();
    }
    long pings() const {
        return std::count(Switchboard::journal.begin(), Switchboard::journal.end(), "Ping");
    }
    std::unique_ptr<TestWorld> world;
};

TEST(HoldButton, PressHoldAndReleaseRunTheirBindingsAlsoWhenTheFingerSlidesOff) {
    Pedals p;
    p.router().press(1, {50, 50});
    p.world->step(3);
    EXPECT_TRUE(p.button("Gas").held());
    EXPECT_EQ(Switchboard::journal.front(), "SetFlag true");
    EXPECT_EQ(p.pings(), 3) << "once a frame while held, from the frame of the press";

    // The finger slides off, across the other control and beyond: still held, and the
    // other control hears nothing of it.
    p.router().move(1, {250, 50});
    p.router().move(1, {600, 400});
    p.world->step(2);
    EXPECT_TRUE(p.button("Gas").held());
    EXPECT_FALSE(p.button("Horn").held());
    EXPECT_EQ(p.pings(), 5);

    // Let go far away: the release comes all the same, every binding of it guarded.
    Switchboard::journal.clear();
    p.router().release(1, {600, 400});
    p.world->step(2);
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"Fail", "SetFlag false"}));
    EXPECT_FALSE(p.button("Gas").held());
}

TEST(HoldButton, FingersHoldControlsOnTheirOwnAndAControlLetsGoWithItsLastFinger) {
    Pedals p;
    p.router().press(1, {50, 50});
    p.router().press(2, {250, 50}); // a second thumb on the horn while the first holds on
    p.router().press(3, {60, 60});  // and a third on the pedal: no second press
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"SetFlag true", "SetLabel on"}));

    Switchboard::journal.clear();
    p.router().release(2, {250, 50});
    p.router().release(1, {50, 50});
    EXPECT_EQ(Switchboard::journal, (std::vector<std::string>{"SetLabel off"}));
    EXPECT_TRUE(p.button("Gas").held()) << "finger 3 still holds it";
    p.router().release(3, {60, 60});
    EXPECT_EQ(Switchboard::journal.back(), "SetFlag false");
    EXPECT_FALSE(p.button("Gas").held());
}

TEST(HoldButton, HidingItWhileHeldLetsGoOnceAndANotInteractableOneIgnoresPresses) {
    Pedals p;
    Ref<SceneObject> gas = p.world->scene().find("Gas");
    p.router().press(1, {50, 50});
    gas->setActive(false);
    EXPECT_EQ(Switchboard::journal.back(), "SetFlag false") << "nothing stays pressed";
    gas->setActive(true);
    Switchboard::journal.clear();
    p.router().release(1, {50, 50}); // the old finger lifts: it was let go already
    p.world->step(2);
    EXPECT_TRUE(Switchboard::journal.empty()) << ::testing::PrintToString(Switchboard::journal);

    p.button("Gas").interactable = false;
    p.router().press(2, {50, 50});
    p.world->step();
    p.router().release(2, {50, 50});
    EXPECT_TRUE(Switchboard::journal.empty()) << ::testing::PrintToString(Switchboard::journal);
}

} // namespace
} // namespace hh::test
