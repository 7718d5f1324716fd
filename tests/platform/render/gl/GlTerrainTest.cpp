// The terrain pass on the GL driver: no cracks where chunks of different detail meet, the
// splat map's paint on the ground, a missing ground texture's stand-in.
#include "platform/render/gl/GlTerrain.hpp"

#include "app/TerrainViews.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/render/frontend/RenderSnapshot.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/LogCapture.hpp"
#include "support/Pixel.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/openTestRenderer.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::LogCapture;
using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TempFolder;
using test::TestWorld;

constexpr int kWidth = 96, kHeight = 64;

bool isSky(Pixel p) {
    return p.b > 150 && p.b > p.r + 15 && p.b > p.g + 10;
}

/// Renders scenes with their terrains through a GL renderer of its own, on an assets folder
/// of its own that holds the game's ground textures and whatever a test paints.
class GlTerrainTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const std::filesystem::path game = HILLHAUL_ASSETS_DIR;
        std::filesystem::create_directories(assets.path() / "textures");
        std::filesystem::copy(game / "textures" / "terrain",
                              assets.path() / "textures" / "terrain");
        renderer = openTestRenderer(GetParam(), kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }

    /// The world's last frame with its terrains, as the game hands it to the renderer.
    static RenderFrame snapshot(TestWorld& world) {
        Screen screen;
        screen.width = kWidth;
        screen.height = kHeight;
        QualitySettings quality;
        RenderFrame f = takeRenderFrame(
            world.scene(), world.scene().system<RenderFrontend>().drawLists(), screen, quality);
        addTerrainViews(world.scene(), f);
        return f;
    }
    std::vector<std::uint8_t> draw(const RenderFrame& f) {
        renderer->present(f);
        return renderer->pixels();
    }

    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return pixelAt(rgba, kWidth, x, y);
    }

    /// Writes a `size`² RGBA splat map into the assets folder, one weight set per texel.
    template <class F> void paint(const std::string& name, int size, F&& weights) {
        std::vector<std::uint8_t> rgba;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
                for (std::uint8_t w : weights(column, size - 1 - row))
                    rgba.push_back(w);
        ASSERT_TRUE(stbi_write_png((assets.path() / name).string().c_str(), size, size, 4,
                                   rgba.data(), size * 4));
    }

    TempFolder assets;
    std::unique_ptr<GlRenderer> renderer;
};

/// A camera `height` m up over (x, z), looking straight down, and a flat terrain of
/// `resolution` samples over `size` metres from the origin, with these TerrainPaint fields.
std::string lookingDown(float x, float height, float z, int resolution, float size,
                        const std::string& paint) {
    const auto n = [](float v) { return std::to_string(v); };
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [)" +
           n(x) + ", " + n(height) + ", " + n(z) + R"(], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "ground", "name": "Terrain", "components": [
    {"type": "TerrainCollider", "fields": {"resolution": )" +
           std::to_string(resolution) + R"(, "size": [)" + n(size) + ", 1, " + n(size) +
           R"(]}},
    {"type": "TerrainPaint", "fields": {)" +
           paint + R"(}}]}]})";
}

/// Gives the scene's terrain these heights (metres) and rebuilds it.
void raise(TestWorld& world, std::vector<float> heights) {
    TerrainCollider& t = *world.scene().findComponent<TerrainCollider>();
    t.setHeights(t.resolution, std::move(heights));
    t.setEnabled(false);
    t.setEnabled(true);
    world.step(1);
}

TEST_P(GlTerrainTest, WhereChunksOfDifferentDetailMeetNoSkyShowsThroughTheGround) {
    TestWorld world(registerAllComponents(), assets.path());
    // Rough ground (0..8 m at every sample), full detail only within 8 m: looking down from
    // 38 m, the chunks below the camera and those beside it are at different levels.
    world.load(lookingDown(40, 38, 48, 129, 128, R"("lodDistance": 8)"));
    std::mt19937 random(3);
    std::uniform_real_distribution<float> height(0, 8);
    std::vector<float> h(129 * 129);
    for (float& v : h)
        v = height(random);
    raise(world, h);

    const RenderFrame f = snapshot(world);
    ASSERT_EQ(f.terrains.size(), 1u);
    // The seams in view do join chunks of different levels.
    const TerrainChunks chunks(f.terrains.front());
    std::vector<TerrainChunkDraw> drawn;
    chunks.select(Frustum::fromMatrix(f.views.front().list.projection * f.views.front().list.view),
                  f.views.front().eye, drawn);
    std::vector<int> lodOf(chunks.chunks().size(), -1);
    for (const TerrainChunkDraw& d : drawn)
        lodOf[static_cast<std::size_t>(d.chunk)] = d.lod;
    int mixedSeams = 0;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x + 1 < 4; ++x) {
            const int a = lodOf[static_cast<std::size_t>(z * 4 + x)];
            const int b = lodOf[static_cast<std::size_t>(z * 4 + x + 1)];
            mixedSeams += a >= 0 && b >= 0 && a != b;
        }
    ASSERT_GT(mixedSeams, 0);

    const std::vector<std::uint8_t> rgba = draw(f);
    // The view reaches x 7..73 m and z 26..70 m, all of it over the terrain: every pixel is
    // ground.
    int skyPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            skyPixels += isSky(at(rgba, x, y));
    EXPECT_EQ(skyPixels, 0);
    EXPECT_GT(renderer->terrain().stats().chunksDrawn, 1);
}

TEST_P(GlTerrainTest, TheSplatMapPaintsMudWhereItSaysAndGrassElsewhere) {
    // Mud over the western half of a flat 64 m terrain, grass over the eastern.
    paint("splat.png", 64, [](int column, int) {
        return column < 32 ? std::vector<std::uint8_t>{0, 0, 0, 255}
                           : std::vector<std::uint8_t>{255, 0, 0, 0};
    });
    TestWorld world(registerAllComponents(), assets.path());
    world.load(lookingDown(32, 20, 32, 65, 64, R"("splatMap": "splat.png")"));
    world.step(1);
    const std::vector<std::uint8_t> rgba = draw(snapshot(world));
    for (int y = 8; y < kHeight; y += 12) {
        const Pixel mud = at(rgba, kWidth / 4, y), grass = at(rgba, 3 * kWidth / 4, y);
        EXPECT_TRUE(mud.r > mud.g && mud.g > mud.b)
            << "mud at row " << y << ": " << mud.r << " " << mud.g << " " << mud.b;
        EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b)
            << "grass at row " << y << ": " << grass.r << " " << grass.g << " " << grass.b;
    }
}

TEST_P(GlTerrainTest, AGroundTextureThatIsMissingLogsOneLineNamingItAndDrawsMagenta) {
    LogCapture log;
    TestWorld world(registerAllComponents(), assets.path());
    world.load(lookingDown(32, 20, 32, 65, 64, R"("grass": "textures/terrain/nothing.png")"));
    draw(snapshot(world));
    world.step(1);
    const std::vector<std::uint8_t> rgba = draw(snapshot(world));
    const Pixel p = at(rgba, kWidth / 2, kHeight / 2);
    EXPECT_TRUE(p.r > 2 * p.g && p.b > 2 * p.g) << p.r << " " << p.g << " " << p.b;
    EXPECT_EQ(log.count("nothing.png"), 1);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlTerrainTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
