// A modal panel keeps every press to itself while it is shown, and dims what it covers; and
// the layout fills the drawn area of a camera of a fixed shape, not the bars beside it.
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

// A button under everything (its parent listens too), a modal panel over it holding a
// button of its own, and a badge drawn after the panel, in the bottom-left corner.
constexpr const char* kScene = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Button"}]},
  {"id": "under", "name": "Under", "parent": "menu", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [1280, 720]}},
    {"type": "Button"}]},
  {"id": "panel", "name": "Panel", "parent": "menu", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [-200, -100], "offsetMax": [200, 100]}},
    {"type": "Image"}, {"type": "ModalPanel", "fields": {"shade": [0, 0, 0, 0.5]}}]},
  {"id": "inside", "name": "Inside", "parent": "panel", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [10, 10], "offsetMax": [110, 60]}},
    {"type": "Button"}]},
  {"id": "badge", "name": "Badge", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [100, 50]}},
    {"type": "Button"}]}
]})";

TEST(ModalPanel, APressOutsideReachesNothingBeneathWhileElementsAboveItStillAnswer) {
    TestWorld world;
    world.load(kScene);
    world.step();
    const auto& router = world.scene().system<PointerRouter>();
    auto receiver = [&](Vector2 p) {
        const SceneObject* o = router.receiverAt(p);
        return o ? o->name() : std::string("nothing");
    };
    struct Case {
        Vector2 at;
        const char* gets;
    };
    for (const Case& c : {Case{{640, 360}, "nothing"},  // the panel's own backdrop
                          Case{{1200, 700}, "nothing"}, // beside it, over Under and Menu
                          Case{{450, 280}, "Inside"},   // its own button
                          Case{{50, 25}, "Badge"}}) {   // drawn after it, on top
        SCOPED_TRACE(std::to_string(int(c.at.x)) + "," + std::to_string(int(c.at.y)));
        EXPECT_EQ(receiver(c.at), c.gets);
    }
    // Shown, it dims the whole screen before its own backdrop.
    const UiDrawList list = buildUiDrawList(world.scene(), world.engine().overlay());
    bool shaded = false;
    for (const UiDrawList::Quad& q : list.quads) {
        const UiDrawList::Rect b = q.bounds();
        shaded |= b.width == list.width && b.height == list.height && q.color.a == 0.5f;
    }
    EXPECT_TRUE(shaded);

    world.scene().find("Panel")->setActive(false);
    EXPECT_EQ(receiver({1200, 700}), "Under") << "hidden, it holds nothing back";
}

TEST(DrawnArea, TheLayoutFillsTheBoxOfACameraOfAFixedShapeAndTheBarsHoldNothing) {
    TestWorld world;
    world.scene().context().services().find<UiScreen>()->setReferenceSize({1280, 720});
    world.load(std::string(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {
        "isMain": true, "aspect": 1.7777778}}]},)") +
               std::string(kScene).substr(std::string(R"({"objects": [)").size()));
    world.scene().find("Panel")->setActive(false);
    world.engine().screen().requestResolution(2048, 1536, false);
    world.step();
    // 2048 x 1152 in the middle, bars of 192 above and below; 1.6 pixels a unit.
    const UiRect::Box menu = world.scene().find("Menu")->component<UiRect>()->placement().box;
    EXPECT_FLOAT_EQ(menu.min.y, 192);
    EXPECT_FLOAT_EQ(menu.max.y, 1344);
    EXPECT_FLOAT_EQ(menu.max.x, 2048);
    EXPECT_FLOAT_EQ(UiRect::uiScale(world.scene()), 1.6f);
    const UiRect::Box badge = world.scene().find("Badge")->component<UiRect>()->placement().box;
    EXPECT_FLOAT_EQ(badge.min.y, 192) << "a corner of the drawn area, not of the screen";
    EXPECT_FLOAT_EQ(badge.max.x, 160);
    const auto& router = world.scene().system<PointerRouter>();
    EXPECT_EQ(router.receiverAt({50, 100}), nullptr) << "the bar under the picture";

    // A camera that follows the screen's shape gives the layout the whole screen.
    Camera::main(world.scene())->aspect = 0;
    world.step();
    EXPECT_FLOAT_EQ(world.scene().find("Menu")->component<UiRect>()->placement().box.min.y, 0);
}

} // namespace
} // namespace hh::test
