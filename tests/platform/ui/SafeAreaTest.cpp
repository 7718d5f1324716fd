// The screen's safe area: its default insets by the screen's shape, the ones given instead,
// a frame laid out in it (its elements anchored to its corners, a press beside them going
// to what lies below), and the floor under the size of text.
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hh::test {
namespace {

// A full-screen button underneath, then a safe-area frame with a badge in its top-right
// corner and a small caption in its bottom-left one.
constexpr const char* kLayout = R"({"objects": [
  {"id": "back", "name": "Back", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Button"}]},
  {"id": "safe", "name": "Safe", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0],
    "safeArea": true}}]},
  {"id": "badge", "name": "Badge", "parent": "safe", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-100, -50], "offsetMax": [0, 0]}},
    {"type": "Image"}]},
  {"id": "caption", "name": "Caption", "parent": "safe", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 30]}},
    {"type": "Label", "fields": {"text": "Fuel", "fontSize": 14}}]}
]})";

/// The layout with a main camera of fixed 16:9 shape, which the layout is drawn in.
std::string withA16By9Camera(std::string layout) {
    layout.insert(layout.find('[') + 1, R"({"id": "cam", "name": "Cam", "components": [
      {"type": "Camera", "fields": {"isMain": true, "aspect": 1.7777778}}]},)");
    return layout;
}

UiScreen& uiScreen(TestWorld& world) {
    return *world.scene().context().services().find<UiScreen>();
}

void show(TestWorld& world, int width, int height) {
    uiScreen(world).setReferenceSize({1280, 720});
    world.engine().screen().requestResolution(width, height, false);
    world.step();
}

UiRect::Box boxOf(TestWorld& world, const char* name) {
    return world.scene().find(name)->component<UiRect>()->placement().box;
}

TEST(SafeArea, DefaultInsetsClearTheNotchAndHomeBarOfALongPhoneOnly) {
    struct Case {
        float width, height;
        UiScreen::Insets insets;
    } cases[] = {
        {2340, 1080, {129.6f, 0, 129.6f, 54}}, // 19.5:9 held sideways
        {844, 390, {46.8f, 0, 46.8f, 19.5f}},  // the same in points
        {2160, 1080, {129.6f, 0, 129.6f, 54}}, // 18:9, the shortest counted as long
        {1920, 1080, {}},                      // 16:9
        {2048, 1536, {}},                      // a 4:3 tablet
        {390, 844, {}},                        // a phone held upright
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + " x " + std::to_string(int(c.height)));
        const UiScreen::Insets got = UiScreen::defaultInsets({c.width, c.height});
        EXPECT_NEAR(got.left, c.insets.left, 1e-3f);
        EXPECT_NEAR(got.top, c.insets.top, 1e-3f);
        EXPECT_NEAR(got.right, c.insets.right, 1e-3f);
        EXPECT_NEAR(got.bottom, c.insets.bottom, 1e-3f);
    }
}

TEST(SafeArea, AFrameInItAnchorsItsElementsToTheAreasCornersAndGivenInsetsWinClamped) {
    TestWorld world;
    world.load(kLayout);
    show(world, 2340, 1080);
    const float s = 1.5f; // 1080 / 720
    UiRect::Box badge = boxOf(world, "Badge");
    EXPECT_NEAR(badge.max.x, 2340 - 129.6f, 1e-2f);
    EXPECT_NEAR(badge.max.y, 1080, 1e-2f);
    EXPECT_NEAR(badge.min.x, 2340 - 129.6f - 100 * s, 1e-2f);
    UiRect::Box caption = boxOf(world, "Caption");
    EXPECT_NEAR(caption.min.x, 129.6f, 1e-2f);
    EXPECT_NEAR(caption.min.y, 54, 1e-2f);
    // localBox (what scripts and the wheel's centre use) agrees with the drawn placement.
    const UiRect::Box local = world.scene().find("Caption")->component<UiRect>()->localBox();
    EXPECT_NEAR(local.min.x, caption.min.x, 1e-3f);
    EXPECT_NEAR(local.min.y, caption.min.y, 1e-3f);

    // Insets given by the platform or the player replace the default, each side kept to a
    // quarter of the screen.
    uiScreen(world).setSafeInsets(UiScreen::Insets{10, 20, 30, 5000});
    world.step();
    badge = boxOf(world, "Badge");
    EXPECT_NEAR(badge.max.x, 2340 - 30, 1e-2f);
    EXPECT_NEAR(badge.max.y, 1080 - 20, 1e-2f);
    EXPECT_NEAR(boxOf(world, "Caption").min.y, 1080 / 4.0f, 1e-2f);

    // A 4:3 tablet has none: the frame is the screen.
    uiScreen(world).setSafeInsets(std::nullopt);
    show(world, 2048, 1536);
    badge = boxOf(world, "Badge");
    EXPECT_NEAR(badge.max.x, 2048, 1e-2f);
    EXPECT_NEAR(badge.max.y, 1536, 1e-2f);
}

TEST(SafeArea, BarsBesideADrawnAreaOfFixedShapeCountAsPartOfTheInsets) {
    // A 16:9 view on a 19.5:9 phone: the bars beside it (210 px) are wider than the notch's
    // inset (129.6 px), so only the home bar's inset is left to keep clear of.
    TestWorld world;
    world.load(withA16By9Camera(kLayout));
    show(world, 2340, 1080);
    ASSERT_GT(uiScreen(world).viewAspect(), 0) << "the camera's fixed shape reaches the layout";
    EXPECT_NEAR(boxOf(world, "Badge").max.x, 2340 - 210, 0.5f);
    EXPECT_NEAR(boxOf(world, "Badge").max.y, 1080, 0.5f);
    EXPECT_NEAR(boxOf(world, "Caption").min.x, 210, 0.5f);
    EXPECT_NEAR(boxOf(world, "Caption").min.y, 54, 0.5f);
}

TEST(SafeArea, APressBesideTheFramesElementsGoesToWhatLiesBelowIt) {
    TestWorld world;
    world.load(kLayout);
    show(world, 2340, 1080);
    int clicks = 0;
    world.scene().find("Back")->component<Button>()->addHandler([&] { ++clicks; });
    const Vector2 middle{1170, 540}; // inside the frame, on none of its elements
    world.engine().pointers().press(0, middle);
    world.step();
    world.engine().pointers().release(0, middle);
    world.step();
    EXPECT_EQ(clicks, 1);
}

TEST(SafeArea, TextIsNeverDrawnSmallerThanTheScreensMinimum) {
    TestWorld world;
    world.load(kLayout);
    show(world, 844, 390);
    auto smallest = [&] {
        const UiDrawList list = buildUiDrawList(world.scene(), world.engine().overlay());
        EXPECT_FALSE(list.textSizes.empty());
        return *std::min_element(list.textSizes.begin(), list.textSizes.end());
    };
    EXPECT_EQ(smallest(), 8) << "14 units at 390 / 720";
    uiScreen(world).setMinimumTextSize(12);
    EXPECT_EQ(smallest(), 12);
    show(world, 2340, 1080);
    EXPECT_EQ(smallest(), 21) << "larger than the floor: as scaled";
}

TEST(SafeArea, ADrawnAreaShorterThanAPhoneHeldSidewaysLowersTheTextFloorInProportion) {
    // A 16:9 view on a phone held upright is 390 x 219: the design's 24-unit captions are
    // drawn at 7 px there, and a floor of 12 would push them out of their buttons.
    TestWorld world;
    world.load(withA16By9Camera(kLayout));
    uiScreen(world).setMinimumTextSize(12);
    show(world, 390, 844);
    EXPECT_NEAR(uiScreen(world).minimumTextSize(), 12.0f * 219 / 390, 0.05f);
    show(world, 844, 390);
    EXPECT_EQ(uiScreen(world).minimumTextSize(), 12) << "a phone held sideways keeps it whole";
}

} // namespace
} // namespace hh::test
