// The water's textures scroll with game time and the material gets the sun's direction.
#include "effects/UVScroller_water.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

namespace hh::test {
namespace {

// `light` goes in front of the other objects, so it is either empty or a whole object with a
// trailing comma. The material sits on an object of its own, which lets the test compare it with
// the renderer's copy.
std::string water(const std::string& light) {
    return R"({"objects": [)" + light + R"(
    {"id": "m", "name": "M", "components": [{"type": "Material", "fields": {"shader": "Water"}}]},
    {"id": "w", "name": "Water", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:plane", "sharedMaterials": [{"object": "m", "component": "Material"}]}},
        {"type": "UVScroller_water"}]}]})";
}

TEST(UVScroller_water, OffsetsAfterAHundredSecondsAndTheSunsDirection) {
    struct Case {
        std::string light;
        std::array<float, 4> direction;
    };
    // With no light, or with a point light alone, the vector is the fallback (0.7, 0.7, 0, 0). A
    // directional light gives its forward axis: 90 degrees about x turns +z into -y, hence (0, -1,
    // 0, 0).
    for (
        const Case& c :
        {Case{"", {0.7f, 0.7f, 0, 0}},
         Case{
             R"({"id": "lamp", "name": "Lamp", "components": [{"type": "Light", "fields": {"kind": "Point"}}]},)",
             {0.7f, 0.7f, 0, 0}},
         Case{
             R"({"id": "sun", "name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},)",
             {0, -1, 0, 0}}}) {
        SCOPED_TRACE(c.light);
        TestWorld world;
        world.load(water(c.light));
        // A hundred seconds turn the scroll rates into easy offsets: 0.01 a second gives 1, 0.02
        // gives 2 and the foam's 0.005 gives 0.5. At 60 frames a second the fastest moves about
        // 0.0003 a frame, inside the 0.001 tolerance.
        world.simulate(100);
        MaterialProperties& m = world.scene().find("Water")->component<MeshRenderer>()->material();
        // The frame calls saw the clock at 100 s less one frame; allow that frame's scroll.
        for (auto [name, x, y] : {std::tuple{"_MainTex", 1.0f, 2.0f},
                                  {"_HeightTex", 1.0f, 2.0f},
                                  {"_FoamTex", 0.5f, 2.0f}}) {
            EXPECT_NEAR(m.getTextureOffset(name).x, x, 0.001f) << name;
            EXPECT_NEAR(m.getTextureOffset(name).y, y, 0.001f) << name;
        }
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(m.getVector("_WorldLightDir")[i], c.direction[i], 1e-5f);
        EXPECT_FALSE(world.scene().find("M")->component<Material>()->getTextureOffset("_MainTex") ==
                     m.getTextureOffset("_MainTex"))
            << "the renderer's own copy scrolls, the shared material stays";
    }
}

} // namespace
} // namespace hh::test
