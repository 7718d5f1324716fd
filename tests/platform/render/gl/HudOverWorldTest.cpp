// The HUD over the world's brightest effect, in the game's own Level3: a light shaft standing
// right behind the clock is drawn under it, and the clock's time still reads.
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/UiRect.hpp"

#include "camera/SmoothFollow.hpp"
#include "support/Pixel.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"
#include "support/openTestRenderer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class HudOverWorld : public ::testing::TestWithParam<bool> {};

TEST_P(HudOverWorld, ALightShaftBehindTheClockLeavesItsTimeReadable) {
    auto renderer = openTestRenderer(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(renderer);
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("Level3").ok());
    world.step(3); // past the chase camera's reload of a level on fresh progress
    SceneObject& camera = objectNamed(world.scene(), "Main Camera");
    camera.component<SmoothFollow>()->setEnabled(false); // the view stays where it is put

    // The shaft 70 m ahead (beyond the distance it fades out within), high in the view, so
    // that it stands behind the clock at the top middle; it fades in over the second.
    Transform& eye = camera.transform();
    SceneObject& shaft = objectNamed(world.scene(), "LightShaft0");
    shaft.transform().setPosition(eye.position() + eye.forward() * 70 + eye.up() * 36);
    shaft.transform().setRotation(eye.rotation());
    shaft.transform().setLocalScale({14, 30, 1});
    world.simulate(1);
    renderer->render(world.scene());
    const std::vector<std::uint8_t> rgba = renderer->pixels();

    const UiRect::Box clock =
        objectNamed(world.scene(), "Clock").component<UiRect>()->placement().box;
    int white = 0, dark = 0, all = 0;
    for (int y = int(clock.min.y) + 2; y < int(clock.max.y) - 2; ++y)
        for (int x = int(clock.min.x) + 2; x < int(clock.max.x) - 2; ++x) {
            const Pixel p = pixelAt(rgba, kWidth, x, kHeight - 1 - y);
            const int light = (p.r + p.g + p.b) / 3;
            white += light > 225;
            dark += light < 150;
            ++all;
        }
    // Just below the clock the shaft shines: the world there is nearly white.
    int shining = 0, below = 0;
    for (int x = int(clock.min.x) + 60; x < int(clock.max.x) - 60; ++x) {
        const Pixel p = pixelAt(rgba, kWidth, x, kHeight - 1 - (int(clock.min.y) - 12));
        shining += (p.r + p.g + p.b) / 3 > 225;
        ++below;
    }
    EXPECT_GT(shining, below / 2) << "the shaft stands behind the clock";
    EXPECT_GT(white, all / 50) << "the figures are drawn";
    EXPECT_GT(dark, all / 2) << "around them the HUD, not the shaft";
}

INSTANTIATE_TEST_SUITE_P(Contexts, HudOverWorld, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

} // namespace
} // namespace hh::test
