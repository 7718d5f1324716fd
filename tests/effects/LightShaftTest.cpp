// Light shafts fade their tint with the camera's distance; shaft volumes set it in
// proportion; the light manager hands the shafts a new camera.
#include "effects/LightShaft.hpp"
#include "effects/LightManager.hpp"
#include "effects/ShaftVolume.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

// A camera at the origin and a shaft `z` metres ahead whose tint starts at `alpha`.
std::string shaftScene(float z, const char* component, float alpha = 0.5f) {
    // The numbers go in through std::to_string, which writes plain decimals such as -150.000000,
    // so the text stays valid JSON. The component name is pasted in as it is and must be a
    // registered type.
    return R"({"objects": [
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "glow", "name": "Glow", "components": [{"type": "Material", "fields": {"shader": "Flare", "renderQueue": 3000, "tintColor": [0.2, 0.4, 0.6, )" +
           std::to_string(alpha) + R"(]}}]},
    {"id": "shaft", "name": "Shaft", "position": [0, 0, )" +
           std::to_string(z) + R"(], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:quad", "sharedMaterials": [{"object": "glow", "component": "Material"}]}},
        {"type": ")" +
           component + R"("}]}]})";
}

// Looks everything up again on each call, so a value read after a step is the current one and no
// reference is held across frames.
float tintAlpha(TestWorld& world) {
    return world.scene()
        .find("Shaft")
        ->component<MeshRenderer>()
        ->material()
        .getColor("_TintColor")
        .a;
}

// Both cases start at alpha 0.5 and differ only in distance: at 150 m the tint must rise towards
// 1, at 80 m it must fall towards 0.
TEST(LightShaft, FadesInBeyondTheStartDistanceAndOutWithinItOvershootingByLessThanAStep) {
    const float step = 30.0f / 60.0f; // fadeSpeed × one frame
    struct Case {
        float z, from, limit;
        bool rises;
    };
    for (const Case& c : {Case{150, 0.5f, 1, true}, Case{80, 0.5f, 0, false}}) {
        SCOPED_TRACE(c.z);
        TestWorld world;
        world.load(shaftScene(c.z, "LightShaft", c.from));
        world.step(1); // the start routine finds the camera at the end of the first frame
        float before = tintAlpha(world);
        world.step(1);
        EXPECT_NEAR(tintAlpha(world) - before, c.rises ? step : -step, 1e-4f);
        // Ten more steps are far more than the fade needs, so the value read next is where it came
        // to rest. A step is 0.5, and rounding may leave the alpha just short of the limit, in
        // which case one more whole step is taken: 0.9999 goes to 1.4999. That is why the checks
        // accept a range one step wide instead of the limit itself.
        world.step(10);
        const float last = tintAlpha(world);
        if (c.rises) {
            EXPECT_GE(last, c.limit);
            EXPECT_LT(last, c.limit + step);
        } else {
            EXPECT_LE(last, c.limit);
            EXPECT_GT(last, c.limit - step);
        }
        // The material began with red 0.2, so a red of 1 can only come from the fade.
        Color tint = world.scene().find("Shaft")->component<MeshRenderer>()->material().getColor(
            "_TintColor");
        EXPECT_EQ(tint.r, 1) << "the colour turns white at the first change";
    }
}

// The shaft is 150 m away, as in the rising case above, but behind the camera. Only its being out
// of view can keep the alpha at its starting 0.5.
TEST(LightShaft, AnUnseenShaftDoesNotFade) {
    TestWorld world;
    world.load(shaftScene(-150, "LightShaft"));
    world.step(5);
    EXPECT_FLOAT_EQ(tintAlpha(world), 0.5f);
}

// The expected values imply a multiplier of 100: 50 / 100 is 0.5 and 250 / 100 is 2.5. The first
// equals the alpha the material starts with, so it is the second that shows the volume writing its
// value, and writing it past 1.
TEST(ShaftVolume, TransparencyIsDistanceOverMultiplierUnclamped) {
    for (auto [z, alpha] : {std::pair{50.0f, 0.5f}, {250.0f, 2.5f}}) {
        TestWorld world;
        world.load(shaftScene(z, "ShaftVolume"));
        world.step(2);
        Color tint = world.scene().find("Shaft")->component<MeshRenderer>()->material().getColor(
            "_TintColor");
        EXPECT_NEAR(tint.a, alpha, 1e-4f);
        EXPECT_FLOAT_EQ(tint.g, 0.4f) << "the start colour's red, green and blue stay";
    }
}

TEST(LightManager, SetTargetPointsEveryShaft) {
    TestWorld world;
    world.load(R"({"objects": [
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "a", "name": "A", "components": [{"type": "LightShaft"}]},
    {"id": "b", "name": "B", "components": [{"type": "LightShaft"}]},
    {"id": "m", "name": "M", "components": [{"type": "LightManager", "fields": {"lighShaft": [
        {"object": "a", "component": "LightShaft"}, {"object": "b", "component": "LightShaft"}]}}]}]})");
    world.step(2);
    // The scene gives the manager no target, so the one compared here is what it found by itself.
    Ref<LightManager> manager = world.scene().findComponent<LightManager>();
    EXPECT_EQ(manager->target.get(), world.scene().find("Main Camera").get());
    // Any object other than the camera will do as the new target; the manager's own object is
    // simply at hand.
    Ref<SceneObject> other = world.scene().find("M");
    manager->SetTarget(other);
    for (const char* name : {"A", "B"})
        EXPECT_EQ(world.scene().find(name)->component<LightShaft>()->target.get(), other.get());
}

} // namespace
} // namespace hh::test
