#pragma once

#include "platform/render/gl/GlRenderer.hpp"
#include "support/Pixel.hpp"
#include "support/TestWorld.hpp"
#include "support/greenGroundScene.hpp"
#include "support/openTestRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh::test {

/// A small GL frame over the game's shaders, parameterised by context (false: OpenGL 3.3
/// core, true: OpenGL ES 3.0): renders a scene after some frames and reads its pixels.
class GlFrameFixture : public ::testing::TestWithParam<bool> {
protected:
    static constexpr int kWidth = 96, kHeight = 64;
    using Pixel = test::Pixel;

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
        return pixelAt(rgba, kWidth, x, y);
    }

    std::unique_ptr<GlRenderer> renderer;
};

} // namespace hh::test
