// Pointer routing: a press picks the topmost element under it, and that element keeps the
// pointer until its release, wherever it goes; each finger on its own.
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/PointerListener.hpp"
#include "platform/ui/Slider.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

/// Writes each pointer event it hears: "name down x,y #id", "name drag x,y d=dx,dy #id", ...
struct PointerLog : Component, PointerListener {
    // Shared by all the logs, so one list shows the order of events across elements. Being static,
    // it must be cleared before each test.
    static inline Journal journal;
    std::string name;
    // Coordinates are rounded to whole numbers to keep the expected text short. The delta is
    // written for drags only.
    void note(const char* what, const PointerEvent& e, bool delta) {
        auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        journal.push_back(name + " " + what + " " + n(e.position.x) + "," + n(e.position.y) +
                          (delta ? " d=" + n(e.delta.x) + "," + n(e.delta.y) : "") + " #" +
                          std::to_string(e.pointerId));
    }
    void onPointerDown(const PointerEvent& e) override { note("down", e, false); }
    void onDrag(const PointerEvent& e) override { note("drag", e, true); }
    void onPointerUp(const PointerEvent& e) override { note("up", e, false); }
};

// Left and Right overlap between x 150 and 200, where Right, the later sibling, lies on top. Panel
// reaches beyond both, to 400. The caption is inset by 10 on each side of Ok and so covers 510 to
// 590 by 10 to 40, leaving a rim that is the button's alone.
struct PointerRouting : ::testing::Test {
    PointerRouting() {
        PointerLog::journal.clear();
        world.load(R"({"objects": [
          {"id": "panel", "name": "Panel", "components": [{"type": "UiRect", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [400, 400]}}]},
          {"id": "left", "name": "Left", "parent": "panel", "components": [{"type": "UiRect",
            "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 200]}}]},
          {"id": "right", "name": "Right", "parent": "panel", "components": [{"type": "UiRect",
            "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [150, 0], "offsetMax": [350, 200]}}]},
          {"id": "ok", "name": "Ok", "components": [{"type": "Button"}, {"type": "UiRect",
            "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [500, 0], "offsetMax": [600, 50]}}]},
          {"id": "caption", "name": "Caption", "parent": "ok", "components": [{"type": "UiRect",
            "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10]}}]}
        ]})");
        // Ok and its caption get no log, so presses on the button leave the journal empty unless a
        // test adds one.
        for (const char* name : {"Panel", "Left", "Right"})
            world.scene().find(name)->addComponent<PointerLog>().name = name;
        world.step();
    }
    // Tests feed fingers in here and then step the world before they check what the elements
    // heard.
    PointerInput& pointer() { return world.engine().pointers(); }
    TestWorld world;
};

TEST_F(PointerRouting, ThePressedElementHearsItsDragsAndReleaseEvenOffItself) {
    pointer().press(3, {100, 100}); // on Left only
    pointer().move(3, {100, 100});  // no movement: no drag
    pointer().move(3, {180, 100});  // Left and Right overlap here: still Left's
    world.step();
    pointer().move(3, {390, 390}); // over the panel
    pointer().move(3, {900, 900}); // off everything
    pointer().release(3, {950, 900});
    world.step();
    // Each delta runs from the position last reported, not from the press: 390 - 180 = 210 across
    // and 390 - 100 = 290 along the other axis. The release at 950 lies 50 past the last move,
    // which gives a final drag before the up.
    EXPECT_EQ(PointerLog::journal,
              (Journal{"Left down 100,100 #3", "Left drag 180,100 d=80,0 #3",
                       "Left drag 390,390 d=210,290 #3", "Left drag 900,900 d=510,510 #3",
                       "Left drag 950,900 d=50,0 #3", "Left up 950,900 #3"}))
        << "the last stretch before a release is a drag";

    PointerLog::journal.clear();
    pointer().press(0, {180, 100}); // the later sibling is on top
    pointer().release(0, {180, 100});
    pointer().press(0, {380, 380}); // only the panel is there
    pointer().release(0, {380, 380});
    // A press that hits nothing leaves the pointer without an owner. Moving over Left afterwards
    // does not hand it over, so neither the move nor the release is heard.
    pointer().press(0, {1000, 600}); // nothing there
    pointer().move(0, {100, 100});
    pointer().release(0, {100, 100});
    pointer().move(0, {120, 100}); // not pressed: nobody hears it
    world.step();
    EXPECT_EQ(PointerLog::journal, (Journal{"Right down 180,100 #0", "Right up 180,100 #0",
                                            "Panel down 380,380 #0", "Panel up 380,380 #0"}));
}

TEST_F(PointerRouting, FingersAreRoutedEachOnItsOwn) {
    pointer().press(1, {50, 50});
    pointer().press(2, {300, 50});
    world.step();
    pointer().move(2, {300, 80});
    pointer().move(1, {60, 50});
    pointer().release(1, {60, 50});
    world.step();
    pointer().release(2, {300, 80});
    world.step();
    // Each finger measures from its own last position: finger 2 has moved 30 and finger 1 has
    // moved 10. The entries follow the order in which the events were fed in, not the finger
    // numbers. A release where the finger already is adds no drag.
    EXPECT_EQ(PointerLog::journal,
              (Journal{"Left down 50,50 #1", "Right down 300,50 #2", "Right drag 300,80 d=0,30 #2",
                       "Left drag 60,50 d=10,0 #1", "Left up 60,50 #1", "Right up 300,80 #2"}));
}

TEST_F(PointerRouting, AButtonIsClickedByAPressAndAReleaseOnItThroughItsCaption) {
    Ref<Button> ok = world.scene().find("Ok")->component<Button>();
    int clicks = 0;
    ok->addHandler([&] { ++clicks; });
    // Both ends have to lie on the button for a click. Either may be on the caption, since a press
    // there goes up to the parent when the caption has no listener.
    struct Case {
        Vector2 press, release;
        int clicks;
    } cases[] = {
        {{550, 25}, {552, 27}, 1}, // on the caption, which does not listen: the button's
        {{505, 5}, {595, 45}, 1},  // on the button's edge, outside the caption
        {{550, 25}, {700, 25}, 0}, // let go off it
        {{700, 25}, {550, 25}, 0}, // pressed elsewhere
    };
    for (const Case& c : cases) {
        clicks = 0;
        pointer().press(0, c.press);
        world.step();
        pointer().release(0, c.release);
        world.step();
        EXPECT_EQ(clicks, c.clicks) << c.press.x << " -> " << c.release.x;
    }
    clicks = 0;
    pointer().press(0, {550, 25});
    // A second press of the same pointer replaces the first, and the replaced one must not click.
    pointer().press(0, {550, 25}); // the first one's release was lost
    pointer().release(0, {550, 25});
    world.step();
    EXPECT_EQ(clicks, 1) << "only the press that was released clicks";

    // With a listener of its own the caption becomes the element that is pressed, and the event
    // does not go on to the button.
    world.scene().find("Caption")->addComponent<PointerLog>().name = "Caption";
    clicks = 0;
    pointer().press(0, {550, 25});
    pointer().release(0, {550, 25});
    world.step();
    EXPECT_EQ(clicks, 0) << "a caption that listens takes the press itself";
    EXPECT_EQ(PointerLog::journal, (Journal{"Caption down 550,25 #0", "Caption up 550,25 #0"}));
}

TEST_F(PointerRouting, HandlersAreGuardedAndHiddenOrBrokenPointsReachNobody) {
    LogCapture log;
    SceneObject& left = *world.scene().find("Left");
    // Left now has two listeners, its log and this one, and both hear the same press.
    auto& events = left.addComponent<PointerEvents>();
    Journal heard;
    events.add(PointerEvents::Kind::Down,
               [](const PointerEvent&) { throw std::runtime_error("no grip"); });
    events.add(PointerEvents::Kind::Down, [&](const PointerEvent&) { heard.push_back("down"); });
    events.add(PointerEvents::Kind::Up, [&](const PointerEvent&) { heard.push_back("up"); });
    // A position that is not finite is dropped before any element is looked up. Were it not, more
    // than one "down" would turn up in the lists below.
    pointer().press(0, {NAN, 10});
    pointer().press(0, {INFINITY, 10});
    pointer().press(0, {10, 10});
    world.step();
    EXPECT_EQ(heard, (Journal{"down"})) << "the second handler runs after the first threw";
    EXPECT_EQ(log.count("Error in PointerEvents on 'Left' (pointer): no grip"), 1);
    // Hidden between press and release, Left no longer gets the release it would otherwise be
    // owed: neither its handlers nor its log hear an up.
    left.setActive(false);
    pointer().release(0, {10, 10});
    world.step();
    EXPECT_EQ(heard, (Journal{"down"})) << "hidden since the press";
    EXPECT_EQ(PointerLog::journal, (Journal{"Left down 10,10 #0"}));
}

TEST(PointerInputBackend, ItsPointersReachElementsRightAfterInputBeforeTheStartCalls) {
    /// Presses in frame 1 and releases in frame 2, as a touch screen would report.
    struct Touch : InputBackend {
        void poll(InputDevices devices, std::uint64_t frame) override {
            if (frame == 1) devices.pointers.press(7, {10, 10});
            if (frame == 2) devices.pointers.release(7, {12, 10});
        }
    };
    // Writes its start into the same journal as the pointer events, so that their order can be
    // compared.
    struct Pad : PointerLog {
        void onStart() override { journal.push_back("start"); }
    };
    PointerLog::journal.clear();
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::make_unique<Touch>());
    world.load(R"({"objects": [{"id": "pad", "name": "Pad", "components": [{"type": "UiRect",
      "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [50, 50]}}]}]})");
    // Added before the first step, so its start call falls in frame 1, the frame of the press.
    world.scene().find("Pad")->addComponent<Pad>().name = "Pad";
    world.step(2);
    // The down stands before "start": a component can hear a pointer before it was started. In
    // frame 2 the release is 2 away from the press, hence the drag before the up.
    EXPECT_EQ(PointerLog::journal, (Journal{"Pad down 10,10 #7", "start", "Pad drag 12,10 d=2,0 #7",
                                            "Pad up 12,10 #7"}));
}

TEST(PointerSlider, FollowsThePointerAcrossItsWidth) {
    TestWorld world;
    world.load(R"({"objects": [{"id": "v", "name": "Volume", "components": [
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10}},
      {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "offsetMin": [100, 0], "offsetMax": [300, 20]}}]}]})");
    Ref<Slider> volume = world.scene().find("Volume")->component<Slider>();
    std::vector<float> heard;
    volume->addHandler([&](float v) { heard.push_back(v); });
    PointerInput& pointer = world.engine().pointers();
    pointer.press(0, {150, 10});
    pointer.move(0, {250, 40}); // above it, still its pointer
    pointer.move(0, {900, 10}); // past the end
    pointer.release(0, {0, 10});
    world.step();
    // The slider spans x 100 to 300, so 150 gives (150 - 100) / 200 * 10 = 2.5 and 250 gives 7.5.
    // 900 is held at the upper end. The release at 0 moves the value to 0 through its last drag,
    // and the up itself reports nothing more.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10, 0}));
}

} // namespace
} // namespace hh::test
