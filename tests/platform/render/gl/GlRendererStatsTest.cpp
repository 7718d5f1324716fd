// What the renderer counts of a frame: views, draw calls and triangles, through the one pair
// of draw functions every pass calls; and the per-shader state it keeps between entries.
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gl/GlDraw.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/openTestRenderer.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

using test::openTestRenderer;
using test::TempFolder;
using test::TestWorld;

constexpr int kWidth = 96, kHeight = 64;

TEST(GlDrawCounts, CountTrianglesByPrimitiveAndInstances) {
    struct Case {
        unsigned mode;
        int count, instances;
        std::int64_t calls, triangles;
    };
    const Case cases[] = {
        {GL_TRIANGLES, 36, 1, 1, 12},    {GL_TRIANGLES, 36, 3, 1, 36},
        {GL_TRIANGLE_STRIP, 5, 1, 1, 3}, {GL_TRIANGLE_FAN, 4, 2, 1, 4},
        {GL_TRIANGLE_STRIP, 2, 1, 1, 0}, {GL_LINES, 6, 1, 1, 0},
        {GL_POINTS, 100, 1, 1, 0},       {GL_TRIANGLES, 0, 1, 0, 0},
        {GL_TRIANGLES, 3, 0, 0, 0},
    };
    (void)gl::takeDrawCounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " x" << c.count << " x" << c.instances);
        gl::countDraw(c.mode, c.count, c.instances);
        const gl::DrawCounts counts = gl::takeDrawCounts();
        EXPECT_EQ(counts.drawCalls, c.calls);
        EXPECT_EQ(counts.triangles, c.triangles);
    }
}

// The standard shader, and a copy of it under another name: a second program that needs the
// frame's light as much as the first.
class GlRendererStats : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const auto shaders = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders";
        for (const auto& file : std::filesystem::directory_iterator(shaders))
            std::filesystem::copy(file.path(), folder.path() / file.path().filename());
        std::filesystem::copy(shaders / "Standard.vert", folder.path() / "Copy.vert");
        std::filesystem::copy(shaders / "Standard.frag", folder.path() / "Copy.frag");
        renderer = openTestRenderer(GetParam(), kWidth, kHeight, folder.path());
        ASSERT_TRUE(renderer);
    }

    TempFolder folder;
    std::unique_ptr<GlRenderer> renderer;
};

// A camera looking along +z at four unit boxes in a row, 8 m ahead, with materials `paints`
// (colour and shader) from left to right, over a plane lower down.
std::string rowOfBoxes(const std::array<std::string, 4>& paints) {
    std::string json = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 0, -8],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "ground", "name": "Ground", "position": [0, -3, 0], "scale": [20, 1, 20],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:plane"}}]})";
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        json += R"(,
  {"id": "m)" + n +
                R"(", "name": "Paint", "components": [{"type": "Material", "fields": {)" +
                paints[static_cast<std::size_t>(i)] + R"(}}]},
  {"id": "b)" + n +
                R"(", "name": "Box", "position": [)" + std::to_string(-3 + 2 * i) +
                R"(, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
     "mesh": "primitive:box", "sharedMaterials": [{"object": "m)" +
                n + R"(", "component": "Material"}]}}]})";
    }
    return json + "]}";
}

int triangles(const char* mesh) {
    return static_cast<int>(primitiveMesh(mesh)->indices.size() / 3);
}

TEST_P(GlRendererStats, AFrameCountsItsViewDrawCallsAndTrianglesAndAnUndrawnOneNothing) {
    TestWorld world;
    const std::string red = R"("color": [0.9, 0.1, 0.1, 1])";
    world.load(rowOfBoxes({red, red, red, red}));
    world.step(1);
    renderer->render(world.scene());
    const GlRenderer::Stats& stats = renderer->stats();
    EXPECT_EQ(stats.views, 1);
    // The sky's one triangle, the plane and four boxes, and those five again into the
    // default sun's shadow map.
    const int scene = triangles("primitive:plane") + 4 * triangles("primitive:box");
    EXPECT_EQ(stats.drawCalls, 11);
    EXPECT_EQ(stats.triangles, 1 + 2 * scene);
    EXPECT_GT(stats.presentSeconds, 0);

    renderer->setDrawing(false);
    renderer->render(world.scene());
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->stats().triangles, 0);
    EXPECT_EQ(renderer->stats().views, 0);
}

TEST_P(GlRendererStats, EachEntryGetsItsOwnColourAndEveryShaderTheLight) {
    // Red and blue alternate, and the two right boxes are drawn by a second program: each box
    // shows its own colour, lit alike whichever program draws it.
    const std::string red = R"("color": [0.9, 0.1, 0.1, 1])";
    const std::string blue = R"("color": [0.1, 0.1, 0.9, 1])";
    const std::string copy = R"(, "shader": "Copy")";
    TestWorld world;
    world.load(rowOfBoxes({red, blue, red + copy, blue + copy}));
    world.step(1);
    renderer->render(world.scene());
    const std::vector<std::uint8_t> rgba = renderer->pixels();
    const auto at = [&](int box) {
        // The middle of box `box`'s front face: 2 m apart, 8 m away at 60 degrees.
        const float perMetre = (kHeight / 2.0f) / (8.0f * std::tan(0.5236f));
        const int x = kWidth / 2 + static_cast<int>((-3 + 2 * box) * perMetre);
        const std::size_t i = (static_cast<std::size_t>(kHeight / 2) * kWidth + x) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    for (int box = 0; box < 4; ++box) {
        SCOPED_TRACE(box);
        const auto p = at(box);
        if (box % 2 == 0)
            EXPECT_TRUE(p[0] > 2 * p[2] && p[0] > 2 * p[1]) << p[0] << " " << p[1] << " " << p[2];
        else
            EXPECT_TRUE(p[2] > 2 * p[0] && p[2] > 2 * p[1]) << p[0] << " " << p[1] << " " << p[2];
    }
    EXPECT_EQ(at(0), at(2)) << "the second program is lit as the first";
    EXPECT_EQ(at(1), at(3));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererStats, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33"; });

} // namespace
} // namespace hh
