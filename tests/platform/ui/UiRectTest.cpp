// Layout rectangles: anchors follow the screen, children follow their parent, turns move
// the corners and the hit test alike.
#include "platform/ui/UiRect.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <array>

namespace hh::test {
namespace {

void expectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A bar stretched along the top of the screen, a button inside its right end, and a
// fixed-size badge in the bottom-right corner.
constexpr const char* kHud = R"({"objects": [
  {"id": "bar", "name": "Bar", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [10, -60], "offsetMax": [-10, -10]}}]},
  {"id": "go", "name": "Go", "parent": "bar", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [1, 0], "anchorMax": [1, 1], "offsetMin": [-40, 5], "offsetMax": [0, -5]}}]},
  {"id": "badge", "name": "Badge", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [1, 0], "anchorMax": [1, 0], "offsetMin": [-100, 0], "offsetMax": [0, 50],
    "pivot": [1, 0]}}]}
]})";

TEST(UiRect, AnchorsFollowTheScreenSizeAndChildrenTheirParent) {
    TestWorld world;
    world.load(kHud);
    struct Case {
        int width, height;
        std::array<Vector2, 4> bar, go, badge; // bottom-left, top-left, top-right, bottom-right
    } cases[] = {
        {1280,
         720,
         {{{10, 660}, {10, 710}, {1270, 710}, {1270, 660}}},
         {{{1230, 665}, {1230, 705}, {1270, 705}, {1270, 665}}},
         {{{1180, 0}, {1180, 50}, {1280, 50}, {1280, 0}}}},
        {800,
         1200,
         {{{10, 1140}, {10, 1190}, {790, 1190}, {790, 1140}}},
         {{{750, 1145}, {750, 1185}, {790, 1185}, {790, 1145}}},
         {{{700, 0}, {700, 50}, {800, 50}, {800, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        world.engine().screen().requestResolution(c.width, c.height, false);
        world.step();
        const std::pair<const char*, std::array<Vector2, 4>> rects[] = {
            {"Bar", c.bar}, {"Go", c.go}, {"Badge", c.badge}};
        for (const auto& [name, want] : rects) {
            auto corners = world.scene().find(name)->component<UiRect>()->worldCorners();
            for (int i = 0; i < 4; ++i)
                expectNear(corners[i], want[i], name);
        }
    }
}

TEST(UiRect, TurnsAboutItsPivotCarryChildrenAndTheHitTestFollows) {
    TestWorld world;
    world.load(R"({"objects": [
      {"id": "dial", "name": "Dial", "components": [{"type": "UiRect", "fields": {
        "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [300, 200]}}]},
      {"id": "tip", "name": "Tip", "parent": "dial", "components": [{"type": "UiRect", "fields": {
        "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "offsetMin": [0, -5], "offsetMax": [20, 5]}}]}
    ]})");
    auto dial = world.scene().find("Dial")->component<UiRect>();
    auto tip = world.scene().find("Tip")->component<UiRect>();
    // Upright: the dial spans x 100..300, y 100..200; the tip sticks out to the right.
    EXPECT_TRUE(dial->contains({290, 190}));
    EXPECT_TRUE(tip->contains({310, 150}));

    // A quarter turn anticlockwise about the middle (200, 150): the dial stands on end, and
    // the tip now points up from its top.
    dial->setLocalEulerAngles({0, 0, 90});
    auto corners = dial->worldCorners();
    expectNear(corners[0], {250, 50}, "bottom-left");
    expectNear(corners[2], {150, 250}, "top-right");
    expectNear(tip->worldCorners()[0], {205, 250}, "the child turned with it");
    struct Hit {
        Vector2 point;
        bool dial, tip;
    } hits[] = {
        {{200, 150}, true, false}, {{160, 240}, true, false},  {{290, 190}, false, false},
        {{200, 260}, false, true}, {{310, 150}, false, false}, {{250, 50}, true, false},
        {{251, 50}, false, false},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(dial->contains(h.point), h.dial) << h.point.x << "," << h.point.y;
        EXPECT_EQ(tip->contains(h.point), h.tip) << h.point.x << "," << h.point.y;
    }
}

} // namespace
} // namespace hh::test
