#include "platform/render/gl/GlRenderer.hpp"

#include "platform/render/ModelLimits.hpp"
#include "support/LogCapture.hpp"
#include "support/Pixel.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/modelFile.hpp"
#include "support/openTestRenderer.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <array>
#include <string>
#include <vector>

namespace hh {
namespace {

using nlohmann::json;
using test::Pixel;

constexpr int kWidth = 64, kHeight = 48;

// A PNG of `width` x `height` pixels, all of one colour.
std::string png(int width, int height, std::array<unsigned char, 4> colour) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), colour.begin(), colour.end());
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// A standard textured model: an 8 m square facing -z (towards the camera below), with uvs,
// its material's base colour texture the PNG `picture`, kept in the binary chunk.
std::string texturedSquare(const std::string& picture) {
    const std::string positions = test::floatBytes({-4, -4, 0, -4, 4, 0, 4, -4, 0, 4, 4, 0});
    const std::string uvs = test::floatBytes({0, 1, 0, 0, 1, 1, 1, 0});
    const std::uint16_t order[] = {0, 1, 2, 2, 1, 3};
    const std::string indices(reinterpret_cast<const char*>(order), sizeof order);
    json model = test::triangleModel(48 + 32 + 12 + picture.size(), 4);
    model["bufferViews"] = {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
                            {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 32}},
                            {{"buffer", 0}, {"byteOffset", 80}, {"byteLength", 12}},
                            {{"buffer", 0}, {"byteOffset", 92}, {"byteLength", picture.size()}}};
    model["accessors"].push_back(
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}});
    model["accessors"].push_back(
        {{"bufferView", 2}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}});
    model["meshes"][0]["primitives"][0] = {
        {"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}}, {"indices", 2}, {"material", 0}};
    model["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
    model["textures"] = {{{"source", 0}}};
    model["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
    return test::glbFile(model, positions + uvs + indices + picture);
}

// The camera 10 m in front of the model, lit from behind the camera; the model's material
// is white, with the main texture `texture` (none: the model's own).
std::string scene(const std::string& texture) {
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}}]},
  {"id": "sun", "name": "Sun", "rotation": [0, 180, 0],
   "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "paint", "name": "Paint", "components": [{"type": "Material", "fields": {"color": [1, 1, 1, 1], "mainTexture": ")" +
           texture + R"("}}]},
  {"id": "model", "name": "Model",
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/square.glb",
     "sharedMaterials": [{"object": "paint", "component": "Material"}]}}]}]})";
}

class GlModelTextureTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::filesystem::copy(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders",
                              assets.path() / "shaders");
        test::writeFile(assets.path() / "textures" / "blue.png", png(1, 1, {20, 40, 230, 255}));
        renderer = test::openTestRenderer(GetParam(), kWidth, kHeight, assets.path() / "shaders");
        ASSERT_TRUE(renderer);
    }

    // The pixel at the middle of the frame `json` draws with `model` as models/square.glb.
    Pixel centre(const std::string& model, const std::string& json) {
        test::writeFile(assets.path() / "models" / "square.glb", model);
        test::TestWorld world(registerAllComponents(), assets.path());
        world.load(json);
        world.step(1);
        renderer->render(world.scene());
        return test::pixelAt(renderer->pixels(), kWidth, kWidth / 2, kHeight / 2);
    }

    test::TempFolder assets;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_P(GlModelTextureTest, AModelDrawsWithTheTextureItCarries) {
    const Pixel p = centre(texturedSquare(png(2, 2, {30, 200, 40, 255})), scene(""));
    EXPECT_TRUE(p.g > 40 && p.g > 3 * p.r && p.g > 3 * p.b) << p.r << " " << p.g << " " << p.b;
}

TEST_P(GlModelTextureTest, TheMaterialsOwnMainTextureComesFirst) {
    const Pixel p =
        centre(texturedSquare(png(2, 2, {30, 200, 40, 255})), scene("textures/blue.png"));
    EXPECT_TRUE(p.b > 2 * p.r && p.b > 2 * p.g) << p.r << " " << p.g << " " << p.b;
}

// A picture past the pixel limit is not decoded: one log line naming the model and the
// limit, the magenta stand-in, and the model drawn all the same.
TEST_P(GlModelTextureTest, APictureOverTheLimitIsMagentaAndLoggedOnce) {
    test::LogCapture log;
    const Pixel p = centre(
        texturedSquare(png(modelLimits::kPictureSide + 1, 1, {30, 200, 40, 255})), scene(""));
    Log::instance().flush();
    EXPECT_TRUE(p.r > 2 * p.g && p.b > 2 * p.g && p.r > 60) << p.r << " " << p.g << " " << p.b;
    ASSERT_EQ(log.count("models/square.glb"), 1) << log.text();
    EXPECT_EQ(log.count("limit of 4096 x 4096"), 1) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlModelTextureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
