#include "platform/render/gl/GlRenderer.hpp"

#include "support/Pixel.hpp"
#include "support/openTestRenderer.hpp"

#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/render/frontend/RenderSnapshot.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TestWorld;

constexpr int kWidth = 96, kHeight = 64;

// A camera 3 m up looking down the +z axis at a grey ground, in a scene lit by `sun`
// ("day": a bright sun; "night": a faint moon and a dark ambient); `extra` adds objects;
// `camera` places the camera otherwise.
std::string
groundScene(const std::string& sun, const std::string& extra = "",
            const std::string& camera = R"("position": [0, 3, -6], "rotation": [20, 0, 0])") {
    const std::string light =
        sun == "day" ? R"({"type": "Light", "fields": {"kind": "Directional"}})"
                     : R"({"type": "Light", "fields": {"kind": "Directional", "intensity": 0.03}},
       {"type": "SceneAmbient", "fields": {"color": [0.04, 0.05, 0.08, 1]}})";
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", )" +
           camera + R"(,
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "sun", "name": "Sun", "rotation": [90, 0, 0], "components": [)" +
           light + R"(]},
  {"id": "grey", "name": "Grey", "components": [{"type": "Material", "fields": {"color": [0.6, 0.6, 0.6, 1]}}]},
  {"id": "red", "name": "Red", "components": [{"type": "Material", "fields": {"color": [0.9, 0.1, 0.1, 1]}}]},
  {"id": "white", "name": "White", "components": [{"type": "Material", "fields": {"color": [1, 1, 1, 1]}}]},
  {"id": "ground", "name": "Ground", "scale": [100, 1, 100],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:plane",
     "sharedMaterials": [{"object": "grey", "component": "Material"}]}}]})" +
           extra + "]}";
}

std::string box(const std::string& id, const std::string& material, const std::string& position,
                const std::string& scale) {
    return R"(, {"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + position +
           R"(, "scale": )" + scale +
           R"(, "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
     "sharedMaterials": [{"object": ")" +
           material + R"(", "component": "Material"}]}}]})";
}

std::string light(const std::string& id, const std::string& position, const std::string& rotation,
                  const std::string& fields, bool enabled = true) {
    return R"(, {"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + position +
           R"(, "rotation": )" + rotation + R"(, "components": [{"type": "Light", "enabled": )" +
           (enabled ? "true" : "false") + R"(, "fields": )" + fields + "}]}";
}

class GlLightingTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        renderer = openTestRenderer(GetParam(), kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }

    /// Renders `json` once at quality `level`, after `edit` has changed the frame.
    std::vector<std::uint8_t> draw(const std::string& json, int level = 5,
                                   const std::function<void(RenderFrame&)>& edit = {}) {
        TestWorld world;
        world.load(json);
        world.step(1);
        Screen screen;
        screen.width = kWidth;
        screen.height = kHeight;
        QualitySettings quality;
        EXPECT_TRUE(quality.setLevel(level, true).ok());
        RenderFrame frame = takeRenderFrame(
            world.scene(), world.scene().system<RenderFrontend>().drawLists(), screen, quality);
        if (edit) edit(frame);
        renderer->present(frame);
        return renderer->pixels();
    }

    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return pixelAt(rgba, kWidth, x, y);
    }
    /// The pixels where `test(a, b)` holds, a from `a` and b from `b` at the same place.
    static int count(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                     const std::function<bool(Pixel, Pixel)>& test) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (test(at(a, x, y), at(b, x, y))) ++n;
        return n;
    }

    std::unique_ptr<GlRenderer> renderer;
};

// The truck's headlight: a spot 1 m up at the front of a box, tipped 10 degrees down.
std::string truckWithHeadlight(bool on) {
    return box("truck", "red", "[0, 1, 0]", "[2, 1.5, 4]") +
           light("headlight", "[0, 1, 2.1]", "[10, 0, 0]",
                 R"({"kind": "Spot", "intensity": 2, "range": 40, "spotAngle": 50})", on);
}

TEST_P(GlLightingTest, AHeadlightLightsTheGroundInFrontOfTheTruckAtNight) {
    // Seen from high behind the truck, so the ground the lamp reaches is in view.
    const std::string high = R"("position": [0, 9, -6], "rotation": [45, 0, 0])";
    auto dark = draw(groundScene("night", truckWithHeadlight(false), high));
    auto lit = draw(groundScene("night", truckWithHeadlight(true), high));
    // The ground ahead of the truck, seen past its front.
    const int row = kHeight / 2 - 8;
    const Pixel before = at(dark, kWidth / 2, row);
    const Pixel after = at(lit, kWidth / 2, row);
    EXPECT_LT(before.sum(), 60) << "night";
    EXPECT_GT(after.sum(), before.sum() + 80);
    // The cone is soft and narrow: the ground far to the side stays dark.
    EXPECT_LT(at(lit, 2, row).sum(), after.sum() / 2);
    // Behind the light nothing changes (the ground behind the truck).
    EXPECT_EQ(at(lit, kWidth / 2, kHeight - 2).sum(), at(dark, kWidth / 2, kHeight - 2).sum());
}

TEST_P(GlLightingTest, APointLightTintsANearbyWallInItsColour) {
    const std::string wall = box("wall", "white", "[0, 2, 8]", "[8, 4, 0.5]");
    const std::string redLight =
        light("lamp", "[0, 2, 6.5]", "[0, 0, 0]",
              R"({"kind": "Point", "intensity": 2, "color": [1, 0.1, 0.1, 1], "range": 6})");
    auto plain = draw(groundScene("night", wall));
    auto tinted = draw(groundScene("night", wall + redLight));
    // The wall 2 m up, right in front of the lamp.
    const Pixel before = at(plain, kWidth / 2, kHeight / 2 - 17);
    const Pixel after = at(tinted, kWidth / 2, kHeight / 2 - 17);
    EXPECT_GT(after.r, before.r + 60);
    EXPECT_GT(after.r, 3 * after.g);
    // Green grows by the light's own tenth of it, no more.
    EXPECT_LT(after.g - before.g, (after.r - before.r) / 4);
}

TEST_P(GlLightingTest, AnObjectBetweenTheSunAndTheGroundShadowsItAtHighQualityOnly) {
    // A slab hovering over the ground to the right, the sun straight above it.
    const std::string slab = box("slab", "red", "[2, 2, 6]", "[2, 0.2, 2]");
    // Ground that got darker and is not the slab itself.
    auto shadowed = [](Pixel withCaster, Pixel without) {
        return withCaster.r <= withCaster.g + 8 && withCaster.sum() < without.sum() * 3 / 4;
    };
    for (int level : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(level);
        auto open = draw(groundScene("day"), level);
        auto covered = draw(groundScene("day", slab), level);
        const bool shadows = QualitySettings::levelSettings(level).shadowMapSize > 0;
        const int darkened = count(covered, open, shadowed);
        if (shadows)
            EXPECT_GT(darkened, 20);
        else
            EXPECT_EQ(darkened, 0);
        // Ground with nothing above it is never darkened by its own shadow map.
        auto lowest = draw(groundScene("day"), 0);
        EXPECT_EQ(count(open, lowest, shadowed), 0);
    }
}

// A terrain without textures is its plain ground colours: grass here, green over red.
TEST_P(GlLightingTest, TheTruckShadowsTheTerrain) {
    const std::vector<float> flat(11 * 11, 0.0f);
    auto withTerrain = [&](RenderFrame& frame) {
        TerrainView t;
        t.key = &flat;
        t.origin = {-50, 0.05f, -50};
        t.size = {100, 10, 100};
        t.resolution = 11;
        t.heights = &flat;
        frame.terrains.push_back(t);
    };
    // The placed sun straight above, and the default sun of a scene without one.
    for (bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed sun" : "default sun");
        auto scene = [placed](const std::string& extra) {
            std::string json = groundScene("day", extra);
            if (!placed) {
                const std::string sun = R"({"type": "Light", "fields": {"kind": "Directional"}})";
                json.erase(json.find(sun), sun.size());
            }
            return json;
        };
        // A hidden ground: the camera sees the terrain only.
        std::string json = scene(box("truck", "red", "[2, 1.5, 6]", "[2, 1.5, 3]"));
        json.replace(json.find(R"("scale": [100, 1, 100])"), 22,
                     R"("scale": [100, 1, 100], "position": [0, -5, 0])");
        auto open = draw(scene(""), 5, withTerrain);
        auto covered = draw(json, 5, withTerrain);
        EXPECT_GT(count(covered, open,
                        [](Pixel c, Pixel o) { return c.r < c.g && c.sum() < o.sum() * 3 / 4; }),
                  20);
    }
}

TEST_P(GlLightingTest, ThePerPixelLightCountOfTheViewDecidesWhichLightsArePerPixel) {
    // A spot straight down onto the middle of the ground: the ground's corners, its only
    // vertices, are far out of its range, so only per-pixel lighting shows it.
    const std::string spot =
        light("spot", "[0, 4, 6]", "[90, 0, 0]",
              R"({"kind": "Spot", "intensity": 3, "range": 10, "spotAngle": 60})");
    auto none = draw(groundScene("night"));
    auto brighter = [](Pixel a, Pixel b) { return a.sum() > b.sum() + 30; };
    for (int pixelLights : {0, 2}) {
        SCOPED_TRACE(pixelLights);
        auto lit = draw(groundScene("night", spot), 5,
                        [&](RenderFrame& f) { f.views[0].pixelLightCount = pixelLights; });
        if (pixelLights == 0)
            EXPECT_EQ(count(lit, none, brighter), 0);
        else
            EXPECT_GT(count(lit, none, brighter), 40);
    }
    // The quality level's count reaches the view: level 0 lights no light per pixel.
    EXPECT_EQ(count(draw(groundScene("night", spot), 0), none, brighter), 0);
}

TEST_P(GlLightingTest, FogBlendsFarThingsTowardsItsColour) {
    const std::string walls = box("near", "white", "[-3, 1.5, 2]", "[2, 2, 0.5]") +
                              box("far", "white", "[3, 6, 60]", "[12, 12, 1]");
    struct Case {
        const char* name;
        const char* fog;
        bool fogged;
    };
    const Case cases[] = {
        {"linear",
         R"({"mode": "Linear", "color": [0.1, 0.2, 0.9, 1], "startDistance": 5, "endDistance": 80})",
         true},
        {"exponential", R"({"mode": "Exponential", "color": [0.1, 0.2, 0.9, 1], "density": 0.03})",
         true},
    };
    auto clear = draw(groundScene("day", walls));
    auto blueness = [](Pixel p) { return p.b - p.r; };
    const int farX = kWidth / 2 + 8, farY = kHeight / 2 - 12, nearX = 18, nearY = kHeight / 2 + 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fog =
            R"(, {"id": "fog", "name": "Fog", "components": [{"type": "SceneFog", "fields": )" +
            std::string(c.fog) + "}]}";
        auto fogged = draw(groundScene("day", walls + fog));
        EXPECT_GT(blueness(at(fogged, farX, farY)), blueness(at(clear, farX, farY)) + 40);
        // The near wall keeps more of its own colour than the far one.
        EXPECT_LT(blueness(at(fogged, nearX, nearY)) - blueness(at(clear, nearX, nearY)),
                  blueness(at(fogged, farX, farY)) - blueness(at(clear, farX, farY)));
        // A disabled fog is no fog.
        std::string off = fog;
        off.replace(off.find(R"("type": "SceneFog")"), 18,
                    R"("type": "SceneFog", "enabled": false)");
        EXPECT_EQ(count(draw(groundScene("day", walls + off)), clear,
                        [](Pixel a, Pixel b) { return a.sum() != b.sum(); }),
                  0);
    }
}

TEST_P(GlLightingTest, AnInvertedViewCullsFrontFaces) {
    // Seen from above, the ground shows its front face: gone when the culling is inverted,
    // as a mirrored view needs.
    auto normal = draw(groundScene("day"));
    auto inverted =
        draw(groundScene("day"), 5, [](RenderFrame& f) { f.views[0].invertCulling = true; });
    const Pixel ground = at(normal, kWidth / 2, kHeight - 4),
                mirrored = at(inverted, kWidth / 2, kHeight - 4);
    EXPECT_GT(mirrored.b - mirrored.r, ground.b - ground.r + 20) << "sky behind the culled ground";
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlLightingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
