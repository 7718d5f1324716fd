// Drawn pixels of the effects: water shows what stands over it upside down through its live
// reflection, and a lens flare hidden by a wall leaves the frame exactly as it is without it.
#include "platform/render/gl/GlRenderer.hpp"

#include "support/Pixel.hpp"
#include "support/openTestRenderer.hpp"

#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TestWorld;

constexpr int kWidth = 96, kHeight = 96;

bool isRed(Pixel p) {
    return p.r > 2 * p.g && p.r > 2 * p.b && p.r > 40;
}
bool isBlue(Pixel p) {
    return p.b > 2 * p.r && p.b > 2 * p.g && p.b > 40;
}

class EffectsGlTest : public ::testing::TestWithParam<bool> {
public:
    void SetUp() override {
        renderer = openTestRenderer(GetParam(), kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }
    std::vector<std::uint8_t> frame(const std::string& json, float seconds) {
        TestWorld world;
        world.load(json);
        world.simulate(seconds);
        renderer->render(world.scene());
        return renderer->pixels();
    }
    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return pixelAt(rgba, kWidth, x, y);
    }
    std::unique_ptr<GlRenderer> renderer;
};

// A camera 1.2 m above water at height 0 (square, as the frame is), looking along +z at a
// red box standing 0.5 m clear of the water with a blue box on top of it. The
// reflective water scrolls its waves as the levels' water does, through its renderer's own
// copy of the material.
std::string pondScene(bool reflective) {
    return std::string(R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 1.2, -4], "rotation": [8, 0, 0],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60, "aspect": 1}}]},
  {"id": "sun", "name": "Sun", "rotation": [30, 0, 0], "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "wm", "name": "WaterMat", "components": [{"type": "Material", "fields": {"shader": "Water", "color": [0.1, 0.25, 0.25, 1]}}]},
  {"id": "water", "name": "Water", "layer": 4, "scale": [4, 1, 4], "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "primitive:plane", "sharedMaterials": [{"object": "wm", "component": "Material"}]}})") +
           (reflective
                ? R"(, {"type": "PlanarRealtimeReflection", "fields": {"m_TextureResolution": 256}},
                     {"type": "UVScroller_water"})"
                : "") +
           R"(]},
  {"id": "rm", "name": "RedMat", "components": [{"type": "Material", "fields": {"color": [0.9, 0.1, 0.1, 1]}}]},
  {"id": "bm", "name": "BlueMat", "components": [{"type": "Material", "fields": {"color": [0.1, 0.1, 0.9, 1]}}]},
  {"id": "red", "name": "Red", "position": [0, 1, 4], "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "primitive:box", "sharedMaterials": [{"object": "rm", "component": "Material"}]}}]},
  {"id": "blue", "name": "Blue", "position": [0, 2, 4], "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "primitive:box", "sharedMaterials": [{"object": "bm", "component": "Material"}]}}]}]})";
}

/// The runs of colours down column x: 'B' blue, 'R' red, '.' anything else.
std::string runsDown(const std::vector<std::uint8_t>& rgba, int x) {
    std::string runs;
    for (int y = 0; y < kHeight; ++y) {
        Pixel p = EffectsGlTest::at(rgba, x, y);
        const char c = isBlue(p) ? 'B' : isRed(p) ? 'R' : '.';
        if (runs.empty() || runs.back() != c) runs += c;
    }
    return runs;
}

TEST_P(EffectsGlTest, WaterShowsWhatStandsOverItUpsideDown) {
    auto plain = frame(pondScene(false), 0.05f);
    auto mirror = frame(pondScene(true), 0.05f);
    const int x = kWidth / 2;
    EXPECT_EQ(runsDown(plain, x), ".BR.") << "blue on red, then water alone";
    // Between the box and its image: water, and the red box's unlit underside.
    EXPECT_EQ(runsDown(mirror, x), ".BR.RB.") << "then red over blue in the water";

    // Mirror each column about the gap between the box and its image: where the direct
    // image is red, the reflected one is red in the same columns.
    int both = 0, onlyOne = 0;
    for (int col = 0; col < kWidth; ++col) {
        bool above = false, below = false;
        bool pastDirect = false;
        for (int y = 0; y < kHeight; ++y) {
            const bool red = isRed(at(mirror, col, y));
            if (red && !pastDirect) above = true;
            if (!red && above) pastDirect = true;
            if (red && pastDirect) below = true;
        }
        if (above && below) ++both;
        if (above != below) ++onlyOne;
    }
    EXPECT_GT(both, 8);
    EXPECT_LE(onlyOne, 2);
}

// A camera looking along +z at a bright flare 30 m ahead; `wall` puts a small box with a
// collider between them, smaller than the flare.
std::string flareScene(bool flare, bool wall) {
    std::string json = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 2, -10],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "sun", "name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "gm", "name": "Grey", "components": [{"type": "Material", "fields": {"color": [0.4, 0.4, 0.4, 1]}}]})";
    if (flare)
        json += R"(,
  {"id": "fm", "name": "FlareMat", "components": [{"type": "Material", "fields": {"shader": "Flare", "renderQueue": 3000, "tintColor": [1, 0.8, 0.4, 1]}}]},
  {"id": "flare", "name": "Flare", "tag": "Flare", "position": [0, 2, 20], "scale": [8, 8, 1], "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "primitive:quad", "sharedMaterials": [{"object": "fm", "component": "Material"}]}},
     {"type": "SimpleFlare", "fields": {"multiplier": 0}}]})";
    if (wall)
        json += R"(,
  {"id": "wall", "name": "Wall", "position": [0, 2, 0], "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "primitive:box", "sharedMaterials": [{"object": "gm", "component": "Material"}]}},
     {"type": "BoxCollider"}]})";
    return json + "]}";
}

TEST_P(EffectsGlTest, AFlareBehindAWallIsNotDrawnAndOneInTheOpenIs) {
    auto open = frame(flareScene(true, false), 0.4f);
    auto sky = frame(flareScene(false, false), 0.4f);
    EXPECT_NE(open, sky) << "a flare in the open is drawn";
    Pixel centre = at(open, kWidth / 2, kHeight / 2), plainSky = at(sky, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, plainSky.r) << "it adds light";

    auto hidden = frame(flareScene(true, true), 0.4f);
    auto wallOnly = frame(flareScene(false, true), 0.4f);
    EXPECT_EQ(hidden, wallOnly) << "hidden behind the wall: not a pixel of it";
    // Before the first line-of-sight check it still shows around the wall.
    auto early = frame(flareScene(true, true), 0.1f);
    EXPECT_NE(early, wallOnly);
}

INSTANTIATE_TEST_SUITE_P(Targets, EffectsGlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33"; });

} // namespace
} // namespace hh
