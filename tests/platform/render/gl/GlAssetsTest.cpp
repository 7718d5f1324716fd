/*
 * Draws small two-box scenes with a GL renderer and judges them by the pixels read back, the lines
 * logged and the renderer's cache counts. The fixture fills a temporary assets folder and opens
 * the renderer on the shaders in it. A test then turns scene JSON into a world over the same
 * folder, steps it once and draws it. One renderer serves all the draws of a test, so what it
 * caches or sets for one draw can show up in the next, and several checks depend on that.
 */
#include "platform/render/gl/GlRenderer.hpp"

#include "platform/core/FileKind.hpp"
#include "platform/render/Material.hpp"
#include "support/LogCapture.hpp"
#include "support/Pixel.hpp"
#include "support/PlantedFiles.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/openTestRenderer.hpp"
#include "support/pngOfZeros.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <fstream>
#include <string>

namespace hh {
namespace {

using test::kPlants;
using test::LogCapture;
using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TempFolder;
using test::TestWorld;

constexpr int kWidth = 64, kHeight = 48;

// A camera 10 m behind a 4 m box at the origin, drawn with `mesh` in the material "paint"
// (`shader`, `texture`); a second box, "other", far to the right, shares no material.
std::string scene(const std::string& shader, const std::string& texture = "",
                  const std::string& mesh = "primitive:box") {
    // The arguments are spliced into the JSON unescaped, so they must hold no quotes or
    // backslashes. "paint" and "plain" name the same shader but only "paint" gets a colour and a
    // texture, which lets a test see values leaking from one material to the other.
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "sun", "name": "Sun", "rotation": [0, 180, 0],
   "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "paint", "name": "Paint", "components": [{"type": "Material", "fields": {"color": [1, 1, 1, 1], "shader": ")" +
           shader + R"(", "mainTexture": ")" + texture + R"("}}]},
  {"id": "plain", "name": "Plain", "components": [{"type": "Material", "fields": {"shader": ")" +
           shader + R"("}}]},
  {"id": "box", "name": "Box", "scale": [4, 4, 4],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": ")" +
           mesh + R"(", "sharedMaterials": [{"object": "paint", "component": "Material"}]}}]},
  {"id": "other", "name": "Other", "position": [4, 0, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
     "sharedMaterials": [{"object": "plain", "component": "Material"}]}}]}]})";
}

class GlAssetsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The game's shaders and the assets the scenes name, in a folder of the test's own.
        std::filesystem::create_directories(assets.path() / "textures");
        // Without options, std::filesystem::copy takes the files directly inside a folder but not
        // those in its subfolders.
        std::filesystem::copy(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders",
                              assets.path() / "shaders");
        std::filesystem::copy(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "models",
                              assets.path() / "models");
        // A probe shader: the material's "_Tint" colour times its "_Gain".
        std::filesystem::copy(assets.path() / "shaders" / "Standard.vert",
                              assets.path() / "shaders" / "Probe.vert");
        std::ofstream(assets.path() / "shaders" / "Probe.frag")
            << "uniform vec4 _Tint;\nuniform float _Gain;\nout vec4 fragColor;\n"
               "void main() { fragColor = vec4(_Tint.rgb * _Gain, 1.0); }\n";
        // With a single texel the box samples the same blue whatever its texture coordinates are.
        const unsigned char blue[4] = {20, 40, 230, 255};
        stbi_write_png((assets.path() / "textures" / "blue.png").string().c_str(), 1, 1, 4, blue,
                       4);
        renderer = openTestRenderer(GetParam(), kWidth, kHeight, assets.path() / "shaders");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the
        // renderer without checking it for null.
        ASSERT_TRUE(renderer);
    }

    // Gives the world the temporary folder as its assets, so paths in the JSON such as
    // "textures/blue.png" are relative to it. The single step comes before any draw.
    std::unique_ptr<TestWorld> world(const std::string& json) {
        auto w = std::make_unique<TestWorld>(registerAllComponents(), assets.path());
        w->load(json);
        w->step(1);
        return w;
    }

    std::vector<std::uint8_t> draw(TestWorld& w) {
        renderer->render(w.scene());
        return renderer->pixels();
    }

    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return pixelAt(rgba, kWidth, x, y);
    }
    static Pixel centre(const std::vector<std::uint8_t>& rgba) {
        return at(rgba, kWidth / 2, kHeight / 2);
    }
    // The object must exist in the scene and carry a Material, as neither lookup is checked. The
    // reference points into the world, so it must not be used after `w` is gone.
    static Material& material(TestWorld& w, std::string_view name) {
        return *w.scene().find(name)->component<Material>();
    }

    // Declared before the renderer and so destroyed after it: the folder object outlives the
    // renderer that was opened on its shaders.
    TempFolder assets;
    std::unique_ptr<GlRenderer> renderer;
};

// The same material is changed between two draws, so the second must pick up the new values. A
// gain of 0.5 on full green should read back near 127, hence the window from 120 to 135.
TEST_P(GlAssetsTest, AMaterialsFloatsAndColoursReachTheUniformsOfTheSameName) {
    auto w = world(scene("Probe"));
    Material& paint = material(*w, "Paint");
    paint.setColor("_Tint", Color{1, 0, 0, 1});
    paint.setFloat("_Gain", 1);
    Pixel p = centre(draw(*w));
    EXPECT_TRUE(p.r > 240 && p.g < 10 && p.b < 10) << p.r << " " << p.g << " " << p.b;
    paint.setColor("_Tint", Color{0, 1, 0, 1});
    paint.setFloat("_Gain", 0.5f);
    p = centre(draw(*w));
    EXPECT_TRUE(p.r < 10 && p.g > 120 && p.g < 135 && p.b < 10) << p.r << " " << p.g << " " << p.b;
    // The other box's material has neither: it takes the defaults, not the last values set.
    auto rgba = draw(*w);
    // Column 48 of 64 falls on the right-hand box. Its material uses the same shader, and GL keeps
    // a program's uniforms from draw to draw, so without a reset this box would come out in the
    // green just set. The defaults multiply to black.
    Pixel other = at(rgba, 3 * kWidth / 4, kHeight / 2);
    EXPECT_TRUE(other.r < 10 && other.g < 10 && other.b < 10)
        << other.r << " " << other.g << " " << other.b;
}

TEST_P(GlAssetsTest, TheMainTextureTintsTheSurfaceAndAMissingOneIsMagentaLoggedOnce) {
    auto textured = world(scene("Standard", "textures/blue.png"));
    material(*textured, "Paint").color = Color{1, 1, 1, 1};
    Pixel p = centre(draw(*textured));
    EXPECT_TRUE(p.b > 2 * p.r && p.b > 2 * p.g) << p.r << " " << p.g << " " << p.b;

    // Capturing starts before the world is loaded, so a complaint from loading counts as well. Two
    // draws with one line expected show that the failed texture is not reported again each frame.
    LogCapture log;
    auto missing = world(scene("Standard", "textures/none.png"));
    draw(*missing);
    p = centre(draw(*missing));
    Log::instance().flush();
    EXPECT_EQ(log.count("textures/none.png"), 1);
    // Ratios leave room for the lighting on the face. The floor of 60 rules out a nearly black
    // pixel such as 3, 1, 3, which would pass the ratios alone.
    EXPECT_TRUE(p.r > 2 * p.g && p.b > 2 * p.g && p.r > 60) << p.r << " " << p.g << " " << p.b;
}

TEST_P(GlAssetsTest, ATextureThatIsNoPictureToReadIsMagentaWithOneLineSayingWhy) {
    struct Case {
        std::string what, says;
    };
    std::vector<Case> cases;
    test::PlantedFiles planted;
    for (const test::PlantCase& c : kPlants) {
        // A link to a device leaves the assets folder: the scene itself is refused.
        if (c.plant == test::Plant::DevZero || c.plant == test::Plant::DevUrandom) continue;
        // Numbered by the cases kept so far, so the skipped plants leave no gaps and no two files
        // share a name.
        const std::string name = "textures/planted" + std::to_string(cases.size()) + ".png";
        planted.plant(c.plant, assets.path() / name, fileLimit(FileKind::Image).maxBytes);
        cases.push_back({name, c.says});
    }
    // 260 KB that unpack to 256 MiB of pixels.
    test::writeFile(assets.path() / "textures" / "bomb.png", test::pngOfZeros(8192, 8192));
    cases.push_back({"textures/bomb.png", "8192 x 8192 pixels, larger than the limit"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the lines of earlier files out of this one's count.
        LogCapture log;
        auto w = world(scene("Standard", c.what));
        draw(*w);
        Pixel p = centre(draw(*w));
        Log::instance().flush();
        // Counts every line, not just those naming the file, so any second message fails the case.
        // It must be fatal because the checks below read the first line, which an empty log would
        // not have.
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(c.what), std::string::npos) << log.text();
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.text();
        EXPECT_TRUE(p.r > 2 * p.g && p.b > 2 * p.g && p.r > 60) << p.r << " " << p.g << " " << p.b;
    }
}

TEST_P(GlAssetsTest, ModelFilesAreDrawnAndCachedPerSceneAndAMissingOneIsLoggedOnceAndSkipped) {
    auto truck = world(scene("Standard", "textures/blue.png", "models/Lens.glb"));
    auto rgba = draw(*truck);
    // Column 2 is clear of both boxes, and taking the middle row matters if the sky changes with
    // height. The copy is kept to compare with the second scene's frame too.
    const Pixel sky = at(rgba, 2, kHeight / 2); // the sky's colour at the height of the middle
    Pixel p = centre(rgba);
    EXPECT_FALSE(p.r == sky.r && p.g == sky.g && p.b == sky.b) << "the model is not drawn";
    EXPECT_EQ(renderer->cachedMeshes(), 2u); // the model and the other box
    EXPECT_EQ(renderer->cachedTextures(), 1u);

    LogCapture log;
    // The first world is still alive here, so its cache entries go because another scene is drawn,
    // not because their world was destroyed.
    auto missing = world(scene("Standard", "", "models/None.glb"));
    draw(*missing);
    rgba = draw(*missing);
    p = centre(rgba);
    Log::instance().flush();
    EXPECT_EQ(log.count("models/None.glb"), 1);
    EXPECT_TRUE(p.r == sky.r && p.g == sky.g && p.b == sky.b) << p.r << " " << p.g << " " << p.b;
    // The first scene's model and texture went with it.
    EXPECT_EQ(renderer->cachedMeshes(), 2u); // the missing model and the box
    // Had the first scene's entries stayed, there would be at least three meshes, with Lens.glb
    // among them, and still one texture.
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

// Runs each test on both contexts: SetUp passes the flag to the renderer, and the name it maps to
// here ends the test's name, so a failure shows which context it came from.
INSTANTIATE_TEST_SUITE_P(Contexts, GlAssetsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
