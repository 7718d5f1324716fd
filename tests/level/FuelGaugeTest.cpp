// The fuel gauge of a level's HUD, in the game's own scene: it shows the fuel, and a finger
// on it changes nothing.
#include "platform/input/PointerInput.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiRect.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(FuelGauge, IsADisplayThatAFingerCannotDrag) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
    world.step(3);
    SceneObject& gauge = objectNamed(world.scene(), "FuelGauge");
    ASSERT_TRUE(gauge.activeInHierarchy());
    Ref<Slider> slider = gauge.component<Slider>();
    const float shown = slider->value();
    EXPECT_EQ(shown, 100);

    const UiRect::Box b = gauge.component<UiRect>()->placement().box;
    const float y = (b.min.y + b.max.y) / 2;
    PointerInput& finger = world.engine().pointers();
    finger.press(0, {b.min.x + 1, y}); // at the empty end
    world.step();
    finger.move(0, {(b.min.x + b.max.x) / 2, y});
    world.step();
    finger.release(0, {b.min.x + 1, y});
    world.step();
    EXPECT_EQ(slider->value(), shown) << "neither the press nor the drag moved it";
}

} // namespace
} // namespace hh::test
