#pragma once

#include "platform/render/gl/GlRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hh::test {

/// A camera 2 m above a wide green ground, looking along +z from z = -10, under a sun;
/// `extra` adds objects, `cameraComponents` components to the camera.
inline std::string levelScene(const std::string& extra = "",
                              const std::string& cameraComponents = "") {
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 2, -10],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}})" +
           cameraComponents + R"(]},
  {"id": "sun", "name": "Sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "grass", "name": "Grass", "components": [{"type": "Material", "fields": {"color": [0.2, 0.5, 0.2, 1]}}]},
  {"id": "ground", "name": "Ground", "scale": [100, 1, 100],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:plane",
 "sharedMaterials": [{"object": "grass", "component": "Material"}]}}]})" +
           extra + "]}";
}

/// A box of `colour` (JSON array) and `size` metres at `position` (JSON array).
inline std::string box(const std::string& id, const std::string& position, float size,
                       const std::string& colour) {
    const std::string s = std::to_string(size);
    return R"(,
  {"id": ")" +
           id +
           R"(Paint", "name": "Paint", "components": [{"type": "Material", "fields": {"color": )" +
           colour + R"(}}]},
  {"id": ")" +
           id + R"(", "name": "Box", "position": )" + position + R"(, "scale": [)" + s + ", " + s +
           ", " + s + R"(],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
 "sharedMaterials": [{"object": ")" +
           id + R"(Paint", "component": "Material"}]}}]})";
}

/// An offscreen renderer of `width` x `height` over the game's shaders, OpenGL ES 3.0 when
/// `gles`, else OpenGL 3.3 core. No skipping: a machine that cannot make the context fails
/// the calling test, saying why, and gets null.
inline std::unique_ptr<GlRenderer> openTestRenderer(bool gles, int width, int height) {
    GlRenderer::Options options;
    options.width = width;
    options.height = height;
    options.gles = gles;
    options.shadersDir = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders";
    auto opened = GlRenderer::open(options);
    EXPECT_TRUE(opened) << opened.error();
    return opened ? std::move(opened.value()) : nullptr;
}

/// A small GL frame over the game's shaders, parameterised by context (false: OpenGL 3.3
/// core, true: OpenGL ES 3.0): renders a scene after some frames and reads its pixels.
class GlFrameFixture : public ::testing::TestWithParam<bool> {
protected:
    static constexpr int kWidth = 96, kHeight = 64;

    struct Pixel {
        int r, g, b;
        int sum() const { return r + g + b; }
        bool operator==(const Pixel&) const = default;
    };

    void SetUp() override {
        renderer = openTestRenderer(GetParam(), kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }

    /// Renders `json` after `frames` frames and returns its pixels.
    std::vector<std::uint8_t> frame(const std::string& json, int frames = 1) {
        TestWorld world;
        world.load(json);
        world.step(frames);
        renderer->render(world.scene());
        return renderer->pixels();
    }

    static Pixel at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<GlRenderer> renderer;
};

} // namespace hh::test
