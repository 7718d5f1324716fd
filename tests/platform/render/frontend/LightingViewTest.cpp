/*
 * Checks what gatherLighting collects from a scene for a given viewpoint: one sun, a ranked and
 * limited list of local lights, the ambient colour and the fog. Scenes are JSON text loaded into a
 * TestWorld, with decoys that would change the expected numbers if they were counted. The first
 * two tests share kLights through scene(), which can add more lights; the last has its own scene,
 * with only ambient and fog components.
 */
#include "platform/render/frontend/LightingView.hpp"

#include "platform/render/Light.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

using test::TestWorld;

// Lights of every kind, some that must not count: a disabled sun before the live one, a
// light on an inactive object, one under an inactive parent, a disabled one and one at
// intensity 0 (a brake light with the pedal up).
constexpr const char* kLights = R"({"objects": [
  {"id": "offSun", "name": "OffSun", "components": [
    {"type": "Light", "enabled": false, "fields": {"kind": "Directional", "color": [1, 0, 0, 1]}}]},
  {"id": "sun", "name": "Sun", "rotation": [90, 0, 0], "components": [
    {"type": "Light", "fields": {"kind": "Directional", "intensity": 0.5, "color": [1, 0.8, 0.6, 1]}}]},
  {"id": "secondSun", "name": "SecondSun", "components": [
    {"type": "Light", "fields": {"kind": "Directional", "color": [0, 0, 1, 1]}}]},
  {"id": "near", "name": "Near", "position": [0, 0, 2], "components": [
    {"type": "Light", "fields": {"kind": "Point", "intensity": 1, "range": 5}}]},
  {"id": "far", "name": "Far", "position": [0, 0, 40], "components": [
    {"type": "Light", "fields": {"kind": "Point", "intensity": 8, "range": 50}}]},
  {"id": "head", "name": "Head", "position": [0, 1, 10], "rotation": [0, 90, 0], "components": [
    {"type": "Light", "fields": {"kind": "Spot", "intensity": 4, "range": 30, "spotAngle": 50}}]},
  {"id": "hidden", "name": "Hidden", "active": false, "components": [
    {"type": "Light", "fields": {"kind": "Point", "intensity": 100}}]},
  {"id": "box", "name": "Box", "active": false},
  {"id": "child", "name": "Child", "parent": "box", "components": [
    {"type": "Light", "fields": {"kind": "Spot", "intensity": 100}}]},
  {"id": "off", "name": "Off", "components": [
    {"type": "Light", "enabled": false, "fields": {"kind": "Point", "intensity": 100}}]},
  {"id": "dark", "name": "Dark", "components": [
    {"type": "Light", "fields": {"kind": "Point", "intensity": 0}}]}
  EXTRA
]})";

// Puts the extra objects where the EXTRA marker stands, 5 characters long, right after the last
// object. Extra text must therefore begin with a comma; the empty default just removes the marker,
// which is not valid JSON.
std::string scene(const std::string& extra = "") {
    std::string s = kLights;
    s.replace(s.find("EXTRA"), 5, extra);
    return s;
}

TEST(LightingView, TakesTheFirstLiveSunAndTheLiveLightsRankedByBrightnessOverDistance) {
    TestWorld world;
    world.load(scene());
    LightingView v = gatherLighting(world.scene(), Vector3{0, 0, 0});

    EXPECT_TRUE(v.hasSun);
    // Colour times intensity: 1, 0.8 and 0.6 at 0.5 give 0.5, 0.4 and 0.3. The disabled sun would
    // give pure red and the second one pure blue.
    EXPECT_NEAR(v.sunColor.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.sunColor.y, 0.4f, 1e-5f);
    EXPECT_NEAR(v.sunColor.z, 0.3f, 1e-5f);
    // Pitched down 90 degrees: the light falls straight down, so the sun is overhead.
    EXPECT_NEAR(v.toSun.y, 1, 1e-4f);

    // Near: 1 / 2 m; far: 8 / 40 m; head: 4 / about 10 m.
    ASSERT_EQ(v.lights.size(), 3u);
    // The scores are 0.5 for near, about 0.398 for head (4 / √101) and 0.2 for far, so the order
    // is the reverse of plain intensity, 1, 4 and 8.
    EXPECT_EQ(v.lights[0].position, (Vector3{0, 0, 2}));
    EXPECT_EQ(v.lights[1].kind, LocalLight::Kind::Spot);
    // Unturned, a light points along +z; a yaw of 90 degrees brings that to +x.
    EXPECT_NEAR(v.lights[1].direction.x, 1, 1e-4f) << "turned to +x";
    // The light names no colour, so its intensity of 4 shows unchanged in the red channel.
    EXPECT_NEAR(v.lights[1].color.x, 4, 1e-5f);
    EXPECT_EQ(v.lights[1].range, 30);
    EXPECT_EQ(v.lights[1].spotAngle, 50);
    EXPECT_EQ(v.lights[2].position, (Vector3{0, 0, 40}));

    // Seen from beside the far light, it comes first.
    v = gatherLighting(world.scene(), Vector3{0, 0, 39});
    // From one metre away the far light scores 8 / 1 = 8, while head drops to about 4 / 29 and
    // near to 1 / 37. The ranking thus depends on the viewpoint, not on the scene alone.
    EXPECT_EQ(v.lights[0].position, (Vector3{0, 0, 40}));
}

TEST(LightingView, KeepsTheEightMostImportantLights) {
    std::string extra;
    // Twelve equal lights with default fields, at 100 to 111 m. Each piece starts with the comma
    // that scene() needs.
    for (int i = 0; i < 12; ++i)
        extra += R"(, {"id": "p)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                 std::to_string(100 + i) + R"(], "components": [{"type": "Light"}]})";
    TestWorld world;
    world.load(scene(extra));
    LightingView v = gatherLighting(world.scene(), Vector3{0, 0, 0});
    ASSERT_EQ(v.lights.size(), LightingView::kMaxLights);
    for (std::size_t i = 1; i < v.lights.size(); ++i)
        EXPECT_GE(v.lights[i - 1].importance, v.lights[i].importance);
    // The three live lights of kLights take the first places, leaving five of the eight for the
    // new ones: those at 100, 101, 102, 103 and 104 m.
    EXPECT_EQ(v.lights.back().position, (Vector3{0, 0, 104})) << "the nearest of the 12 kept";
}

TEST(LightingView, AmbientAndFogComeFromTheirFirstEnabledComponentOnAnActiveObject) {
    TestWorld world;
    // A has enabled components on an inactive object, B disabled ones on an active object; only C
    // passes both conditions. A and B come first, so taking simply the first component would pick
    // the wrong one.
    world.load(R"({"objects": [
  {"id": "a", "name": "A", "active": false, "components": [{"type": "SceneAmbient", "fields": {"color": [1, 0, 0, 1]}},
                                              {"type": "SceneFog", "fields": {"mode": "Linear"}}]},
  {"id": "b", "name": "B", "components": [{"type": "SceneAmbient", "enabled": false, "fields": {"color": [0, 1, 0, 1]}},
                             {"type": "SceneFog", "enabled": false}]},
  {"id": "c", "name": "C", "components": [{"type": "SceneAmbient", "fields": {"color": [0.1, 0.2, 0.4, 1], "intensity": 0.5}},
    {"type": "SceneFog", "fields": {"mode": "Linear", "color": [0.2, 0.3, 0.4, 1], "startDistance": 5, "endDistance": 50}}]}
]})");
    LightingView v = gatherLighting(world.scene());
    // Ambient is colour times intensity too: 0.1 × 0.5 = 0.05 and 0.4 × 0.5 = 0.2.
    EXPECT_NEAR(v.ambient.x, 0.05f, 1e-6f);
    EXPECT_NEAR(v.ambient.z, 0.2f, 1e-6f);
    EXPECT_EQ(v.fog.mode, FogView::Mode::Linear);
    // A's fog is linear as well, so the mode alone would not show which one was taken; the colour
    // and distances do.
    EXPECT_NEAR(v.fog.color.y, 0.3f, 1e-6f);
    EXPECT_EQ(v.fog.startDistance, 5);
    EXPECT_EQ(v.fog.endDistance, 50);
    EXPECT_FALSE(v.hasSun) << "no directional light: the default sun";

    // Switching the fog's object off (the fog setting) turns the fog off.
    world.scene().find("C")->setActive(false);
    // With C inactive no fog qualifies, and the view must fall back to Off, not to the fog of A or
    // B.
    EXPECT_EQ(gatherLighting(world.scene()).fog.mode, FogView::Mode::Off);
}

} // namespace
} // namespace hh
