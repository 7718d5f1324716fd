// The game's scenes on screens of other shapes: the full-screen view (the menu's and the
// levels' main camera as wide as the screen, the vertical field of view kept) against the
// 16:9 default, the HUD and the on-screen controls inside the safe area of a long phone and
// a tablet, and no text smaller than a phone's body text on a small phone.
#include "app/EngineSetup.hpp"
#include "driving/TouchScreen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiRect.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// Loads `scene` and lets it start (a level's chase camera reloads it once), then shows it
/// on a `width` × `height` screen (a level asks for 1280 x 720 as it starts, which the
/// headless screen takes).
void startOn(TestWorld& world, const std::string& scene, int width, int height) {
    ASSERT_TRUE(world.engine().loadSceneNow(scene).ok());
    world.step(300);
    world.engine().screen().requestResolution(width, height, true);
    world.step();
}

TEST(ScreenLayout, TheFullScreenViewWidensTheMainCameraToTheScreenKeepingItsVerticalView) {
    struct Size {
        int width, height;
    };
    for (const std::string scene : {"MainMenu", "Level1"})
        for (bool full : {false, true})
            for (const Size size : {Size{2340, 1080}, Size{2048, 1536}, Size{1280, 720}}) {
                SCOPED_TRACE(scene + (full ? ", full screen, " : ", 16:9, ") +
                             std::to_string(size.width) + " x " + std::to_string(size.height));
                TestWorld world;
                if (full) {
                    ASSERT_TRUE(world.prefs().writeInt(keys::kHhFullScreenView, keys::kYes).ok());
                }
                startOn(world, scene, size.width, size.height);
                Ref<Camera> camera = Camera::main(world.scene());
                const float screen = static_cast<float>(size.width) / size.height;
                const float want = full ? screen : 16.0f / 9.0f;
                EXPECT_NEAR(camera->aspectInUse(), want, 1e-4f);
                // Full screen follows the screen's shape; off, a fixed 16:9 that the renderer
                // draws in a centred box with bars beside it.
                EXPECT_EQ(camera->aspect == 0, full);
                const Matrix4 p = camera->projectionMatrix();
                const float f = 1 / std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
                EXPECT_NEAR(p.at(1, 1), f, 1e-4f) << "the vertical field of view is the camera's";
                EXPECT_NEAR(p.at(0, 0), f / want, 1e-4f);
            }
}

/// The settings panel opened, as its button does, and its full-screen toggle.
Ref<Toggle> fullScreenToggle(TestWorld& world) {
    Ref<Toggle> toggle;
    for (const auto& o : world.scene().objects()) {
        if (o->name() == "SettingsMenu") o->setActive(true);
        if (o->name() == "FullScreenViewToggle") toggle = o->component<Toggle>();
    }
    world.step(2);
    return toggle;
}

TEST(ScreenLayout, TheSettingsToggleShowsTheSavedChoiceAndSavesANewOne) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step(2);
    Ref<Toggle> toggle = fullScreenToggle(world);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn()) << "off on a fresh install";
    toggle->setIsOn(true);
    world.step();
    EXPECT_EQ(world.prefs().readInt(keys::kHhFullScreenView), keys::kYes);

    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step(2);
    toggle = fullScreenToggle(world);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(false);
    world.step();
    EXPECT_EQ(world.prefs().readInt(keys::kHhFullScreenView), keys::kNo);
}

/// Whether `o` is `ancestor` or lies under it.
bool under(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

TEST(ScreenLayout, EveryHudAndControlRectangleLiesInTheSafeAreaOfALongPhoneAndATablet) {
    struct Case {
        int width, height, scheme; // 0 the wheel, 1 the arrows
    } cases[] = {{2340, 1080, 0}, {2340, 1080, 1}, {2048, 1536, 0}, {2048, 1536, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", scheme " +
                     std::to_string(c.scheme));
        TestWorld world;
        SceneOverrides touch;
        useTouchScreen(world.engine(), touch);
        ASSERT_TRUE(world.prefs().writeInt(keys::kControll, c.scheme).ok());
        startOn(world, "Level1", c.width, c.height);
        Scene& scene = world.scene();
        const UiRect::Box safe = UiRect::safeBox(scene);
        if (c.width == 2340) {
            EXPECT_GT(safe.min.x, 100) << "clear of the notch";
            EXPECT_GT(safe.min.y, 40) << "clear of the home bar";
        }
        int checked = 0;
        for (const char* frame : {"HUD", "MobileControls"}) {
            Ref<SceneObject> top = scene.find(frame);
            ASSERT_TRUE(top && top->activeInHierarchy()) << frame;
            for (const Ref<UiRect>& r : scene.findComponents<UiRect>()) {
                const SceneObject& o = r->object();
                if (&o == top.get() || !under(o, *top) || !o.activeInHierarchy()) continue;
                ++checked;
                for (const Vector2 corner : r->worldCorners())
                    EXPECT_TRUE(safe.holds(corner))
                        << o.name() << " at " << corner.x << ", " << corner.y;
            }
        }
        EXPECT_GE(checked, 10) << "the gauges, the clock, the coins and the controls";
    }
}

/// The smallest font size (pixels) drawn with every element of `scene` shown, on a phone of
/// 844 x 390, with or without the game's screen settings.
int smallestText(const std::string& name, bool gameSettings) {
    TestWorld world;
    world.engine().uiScreen().setReferenceSize(kUiReferenceSize);
    if (gameSettings) useScreenSettings(world.engine());
    EXPECT_TRUE(world.engine().loadSceneNow(name).ok());
    world.step(2);
    world.engine().screen().requestResolution(844, 390, true);
    world.step();
    // Every panel at once: the menus' and the level's, whichever the player could open.
    for (const auto& o : world.scene().objects())
        o->setActive(true);
    const UiDrawList list = buildUiDrawList(world.scene(), world.engine().overlay());
    EXPECT_FALSE(list.textSizes.empty());
    return list.textSizes.empty() ? 0
                                  : *std::min_element(list.textSizes.begin(), list.textSizes.end());
}

TEST(ScreenLayout, OnASmallPhoneNoTextOfTheMenusOrALevelIsSmallerThan12Pixels) {
    for (const std::string scene : {"MainMenu", "Level1", "FreeMode"}) {
        SCOPED_TRACE(scene);
        EXPECT_GE(smallestText(scene, true), 12);
    }
    EXPECT_LT(smallestText("Level1", false), 12) << "the design's smallest, scaled alone";
}

} // namespace
} // namespace hh::test
