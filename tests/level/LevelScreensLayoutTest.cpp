// A level's HUD with its on-screen controls and each of its panels, in the game's own Level1,
// on every screen shape: no two controls or words overlap and all lie inside the drawn area.
#include "platform/core/AspectBox.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/UiScreen.hpp"
#include "support/ScreenElements.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

TEST(LevelScreens, OnEveryScreenShapeNothingOverlapsAndNothingLeavesTheDrawnArea) {
    struct Screen {
        int width, height;
    };
    for (Screen size :
         {Screen{1280, 720}, Screen{2340, 1080}, Screen{2048, 1536}, Screen{844, 390}}) {
        TestWorld world;
        world.scene().context().services().find<UiScreen>()->setReferenceSize({1280, 720});
        ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
        world.step(3); // past the chase camera's reload of a level on fresh progress
        world.engine().screen().requestResolution(size.width, size.height, false);
        world.step();
        Scene& scene = world.scene();
        const PixelBox v = aspectBox(size.width, size.height, Camera::main(scene)->aspect);
        const UiRect::Box view{{float(v.x), float(v.y)},
                               {float(v.x + v.width), float(v.y + v.height)}};
        objectNamed(scene, "MobileControls").setActive(true); // as on a touch screen
        for (const char* panel :
             {"", "ObjectivePanel", "PauseMenu", "FinishMenu", "FailedMenu", "ReplayPanel"}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         (*panel ? panel : "HUD"));
            if (*panel) objectNamed(scene, panel).setActive(true);
            std::vector<ScreenElement> seen;
            collectElements(*panel ? objectNamed(scene, panel) : objectNamed(scene, "UI"), seen);
            ASSERT_GT(seen.size(), 1u);
            expectApartAndInside(seen, view);
            if (*panel) objectNamed(scene, panel).setActive(false);
        }
    }
}

} // namespace
} // namespace hh::test
