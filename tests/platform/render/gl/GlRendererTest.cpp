#include "platform/render/gl/GlRenderer.hpp"

#include "support/LogCapture.hpp"
#include "support/Pixel.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/greenGroundScene.hpp"
#include "support/openTestRenderer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace hh {
namespace {

using test::greenGroundScene;
using test::LogCapture;
using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TempFolder;
using test::TestWorld;

constexpr int kWidth = 96, kHeight = 64;

// A red box 2 m wide straight ahead of the camera, drawn with `shader`.
std::string boxAhead(const std::string& shader = "Standard") {
    return R"(,
  {"id": "paint", "name": "Paint", "components": [{"type": "Material", "fields": {"color": [0.9, 0.1, 0.1, 1], "shader": ")" +
           shader + R"("}}]},
  {"id": "box", "name": "Box", "position": [0, 2, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
     "sharedMaterials": [{"object": "paint", "component": "Material"}]}}]})";
}

class GlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The game's shaders, and one whose fragment stage does not compile.
        const auto shaders = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders";
        for (const auto& file : std::filesystem::directory_iterator(shaders))
            std::filesystem::copy(file.path(), folder.path() / file.path().filename());
        std::filesystem::copy(shaders / "Standard.vert", folder.path() / "Broken.vert");
        std::ofstream(folder.path() / "Broken.frag")
            << "out vec4 fragColor;\nvoid main() { nope }\n";
        renderer = openTestRenderer(GetParam(), kWidth, kHeight, folder.path());
        ASSERT_TRUE(renderer);
    }

    /// Renders `json` once and returns its pixels.
    std::vector<std::uint8_t> frame(const std::string& json) {
        TestWorld world;
        world.load(json);
        world.step(1);
        renderer->render(world.scene());
        return renderer->pixels();
    }

    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return pixelAt(rgba, kWidth, x, y);
    }

    TempFolder folder;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_P(GlRendererTest, SkyFillsTheTopOfALevelFrameAndTheGroundTheBottom) {
    auto rgba = frame(greenGroundScene());
    for (int x = 0; x < kWidth; x += 8) {
        for (int y : {0, 5, kHeight / 2 - 6}) {
            Pixel p = at(rgba, x, y);
            EXPECT_TRUE(p.b > p.r && p.b > p.g)
                << "sky at " << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
        }
        for (int y : {kHeight / 2 + 6, kHeight - 5, kHeight - 1}) {
            Pixel p = at(rgba, x, y);
            EXPECT_TRUE(p.g > p.r && p.g > p.b)
                << "ground at " << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
        }
    }
    // The sky is a gradient: deeper blue at the top than near the horizon.
    EXPECT_LT(at(rgba, 0, 0).r, at(rgba, 0, kHeight / 2 - 6).r);
}

// A camera of a fixed shape other than the screen's is drawn undistorted in the largest
// centred rectangle of its shape, black beside it; one of the screen's shape fills it.
TEST_P(GlRendererTest, ACameraOfAnotherShapeIsDrawnInABoxWithBlackBars) {
    struct Case {
        const char* aspect;
        int x0, y0, x1, y1; // the box, pixels from the top left, its far ends excluded
    };
    for (const Case& c : {Case{"3", 0, 16, kWidth, 48}, Case{"1", 16, 0, 80, kHeight},
                          Case{"1.5", 0, 0, kWidth, kHeight}}) {
        std::string scene = greenGroundScene();
        const std::string field = R"("fieldOfView": 60)";
        scene.replace(scene.find(field), field.size(), field + R"(, "aspect": )" + c.aspect);
        auto rgba = frame(scene);
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) {
                const Pixel p = at(rgba, x, y);
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                const bool black = p.r + p.g + p.b == 0;
                EXPECT_EQ(black, !inside) << "aspect " << c.aspect << " at " << x << "," << y;
            }
        // Sky over ground inside the box.
        const int mid = (c.x0 + c.x1) / 2;
        const Pixel sky = at(rgba, mid, c.y0 + 2), ground = at(rgba, mid, c.y1 - 3);
        EXPECT_TRUE(sky.b > sky.r && ground.g > ground.b) << "aspect " << c.aspect;
    }
}

TEST_P(GlRendererTest, ABoxAheadChangesThePixelsWhereItIsAndNoOthers) {
    auto without = frame(greenGroundScene());
    auto with = frame(greenGroundScene(boxAhead()));
    // The box is 10 m away and 2 m wide: about the middle sixth of the frame's height.
    Pixel centre = at(with, kWidth / 2, kHeight / 2);
    EXPECT_TRUE(centre.r > 2 * centre.g && centre.r > 2 * centre.b)
        << centre.r << " " << centre.g << " " << centre.b;
    Pixel before = at(without, kWidth / 2, kHeight / 2);
    EXPECT_NE(before.r, centre.r);
    // Away from the box, sky and ground are as they were.
    for (auto [x, y] : {std::pair{0, 0},
                        {kWidth - 1, 0},
                        {0, kHeight - 1},
                        {kWidth - 1, kHeight - 1},
                        {kWidth / 4, kHeight / 2},
                        {3 * kWidth / 4, kHeight / 2}}) {
        Pixel a = at(without, x, y), b = at(with, x, y);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "changed at " << x << "," << y;
    }
}

TEST_P(GlRendererTest, AShaderThatIsMissingOrBrokenLogsOneLineNamingItsFileAndDrawsMagenta) {
    struct Case {
        const char* shader;
        const char* file;
    };
    for (const Case& c :
         {Case{"NoSuchShader", "NoSuchShader.vert"}, Case{"Broken", "Broken.frag"}}) {
        SCOPED_TRACE(c.shader);
        LogCapture log;
        auto rgba = frame(greenGroundScene(boxAhead(c.shader)));
        Log::instance().flush();
        int named = 0;
        for (const std::string& line : log.lines())
            if (line.find(c.file) != std::string::npos) ++named;
        EXPECT_EQ(named, 1);
        Pixel centre = at(rgba, kWidth / 2, kHeight / 2);
        EXPECT_TRUE(centre.r > 200 && centre.g < 40 && centre.b > 200)
            << centre.r << " " << centre.g << " " << centre.b;
    }
}

TEST_P(GlRendererTest, MeshesAreUploadedOncePerScene) {
    TestWorld world;
    world.load(greenGroundScene(boxAhead()));
    world.step(1);
    renderer->render(world.scene());
    renderer->render(world.scene());
    EXPECT_EQ(renderer->cachedMeshes(), 2u); // plane and box
    TestWorld other;
    other.load(greenGroundScene());
    other.step(1);
    renderer->render(other.scene());
    EXPECT_EQ(renderer->cachedMeshes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
