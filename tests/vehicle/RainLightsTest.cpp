// The rain light's double flash and dark pause, in game time.
#include "vehicle/RainLights.hpp"
#include "platform/render/Light.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hh::test {
namespace {

// The light and its driver sit on one object, with rLight pointing back at that object's own id.
// Intensity starts at 0, so the first change seen can only be a flash.
constexpr const char* kLamp = R"({"objects": [
    {"id": "lamp", "name": "Lamp", "components": [
        {"type": "Light", "fields": {"intensity": 0}},
        {"type": "RainLights", "fields": {"minTime": 0.1, "maxTime": 5, "rLight": {"object": "lamp"},
            "maxIntensity": 2}}]}]})";

TEST(RainLights, DarkPauseThenTwoShortFlashesOverAndOver) {
    TestWorld world;
    world.load(kLamp);
    Ref<Light> light = world.scene().findComponent<Light>();
    struct Change {
        int frame;
        float intensity;
    };
    std::vector<Change> changes;
    float last = light->intensity;
    // Two full cycles end at 10.6 s and the third flash is due at 15.6 s, so 12 s hold exactly
    // eight changes.
    const int frames = 60 * 12;
    for (int frame = 1; frame <= frames; ++frame) {
        world.step();
        if (light->intensity != last) changes.push_back({frame, last = light->intensity});
    }
    // Dark 5 s, lit 0.1, dark 0.1, lit 0.1, dark 5, and again.
    const float lengths[] = {5, 0.1f, 0.1f, 0.1f, 5, 0.1f, 0.1f, 0.1f};
    ASSERT_EQ(changes.size(), std::size(lengths));
    int from = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].intensity, i % 2 == 0 ? 2.0f : 0.0f);
        // Each wait ends within a frame of its length.
        EXPECT_LE(std::abs((changes[i].frame - from) / 60.0f - lengths[i]), 1.01f / 60);
        // Measuring from the previous change keeps frame rounding from adding up over the waits.
        from = changes[i].frame;
    }
}

TEST(RainLights, AFrozenClockHoldsTheLightAsItIs) {
    TestWorld world;
    world.load(kLamp);
    Ref<Light> light = world.scene().findComponent<Light>();
    // The first flash runs from 5.0 to 5.1 s, so this stops inside it.
    world.simulate(5.05f);
    ASSERT_EQ(light->intensity, 2.0f);
    world.engine().setTimeScale(0);
    world.step(600);
    EXPECT_EQ(light->intensity, 2.0f);
    world.engine().setTimeScale(1);
    // Game time becomes 5.15 s, within the dark gap between the flashes.
    world.simulate(0.1f);
    EXPECT_EQ(light->intensity, 0.0f);
}

} // namespace
} // namespace hh::test
