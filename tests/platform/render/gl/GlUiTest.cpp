// The user interface as the GL renderer draws it: letters inside their buttons, elements
// kept on a frame of any shape, a layout designed for a larger screen drawn scaled, the
// overlay's text over everything, and pictures made in code.
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/UiScreen.hpp"

#include "support/Pixel.hpp"
#include "support/TestWorld.hpp"
#include "support/openTestRenderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace hh {
namespace {

using test::openTestRenderer;
using test::Pixel;
using test::pixelAt;
using test::TestWorld;

class GlUiTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<GlRenderer> open(int width, int height) {
        return openTestRenderer(GetParam(), width, height);
    }

    /// Renders `json` on a screen of the renderer's size; `before` may add to the overlay.
    std::vector<std::uint8_t> frame(GlRenderer& renderer, const std::string& json,
                                    const std::function<void(TestWorld&)>& before = {}) {
        TestWorld world;
        world.load(json);
        world.engine().screen().requestResolution(renderer.width(), renderer.height(), false);
        world.step();
        if (before) before(world);
        renderer.render(world.scene());
        return renderer.pixels();
    }

    /// Counts the pixels `test` picks, inside and outside the upright rectangle (pixels, y
    /// down) x0..x1, y0..y1.
    static std::pair<int, int> count(const std::vector<std::uint8_t>& rgba, int width, int x0,
                                     int y0, int x1, int y1,
                                     const std::function<bool(Pixel)>& test) {
        int in = 0, out = 0;
        const int height = static_cast<int>(rgba.size() / 4) / width;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!test(pixelAt(rgba, width, x, y))) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? in : out)++;
            }
        return {in, out};
    }
};

bool yellow(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b < 90;
}
bool red(Pixel p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}
bool green(Pixel p) {
    return p.g > 200 && p.r < 90 && p.b < 90;
}

TEST_P(GlUiTest, AButtonsCaptionCoversPixelsInsideItsRectangleAndNoneOutside) {
    auto renderer = open(200, 120);
    ASSERT_TRUE(renderer);
    // A dark blue button 120 x 50 in the middle, its caption in yellow filling it.
    auto rgba = frame(*renderer, R"({"objects": [
  {"id": "go", "name": "Go", "components": [
    {"type": "UiRect", "fields": {"offsetMin": [-60, -25], "offsetMax": [60, 25]}},
    {"type": "Image", "fields": {"color": [0.05, 0.1, 0.4, 1]}},
    {"type": "Button"}]},
  {"id": "caption", "name": "Caption", "parent": "go", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Label", "fields": {"text": "Drive on", "fontSize": 24, "color": [1, 1, 0, 1]}}]}
]})");
    auto [in, out] = count(rgba, 200, 40, 35, 160, 85, yellow);
    EXPECT_GT(in, 100) << "the letters are drawn";
    EXPECT_EQ(out, 0) << "and none outside the button";
    auto [face, beyond] =
        count(rgba, 200, 40, 35, 160, 85, [](Pixel p) { return p.b > 80 && p.r < 40 && p.g < 50; });
    EXPECT_GT(face, 2000) << "the button's face";
    EXPECT_EQ(beyond, 0);
    // The caption is blended, not boxed: between the letters the face shows through.
    EXPECT_GT(face, in);
    EXPECT_LE(renderer->uiDrawCalls(), 1) << "face and letters in one call";
}

TEST_P(GlUiTest, AResizedFrameKeepsTheUiInsideIt) {
    // A red badge in the top-right corner and a red bar along the bottom edge.
    const std::string scene = R"({"objects": [
  {"id": "badge", "name": "Badge", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-24, -16], "offsetMax": [-4, -4]}},
    {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]},
  {"id": "bar", "name": "Bar", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [0, 0], "offsetMax": [0, 6]}},
    {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}
]})";
    for (auto [w, h] : {std::pair{120, 80}, {80, 120}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto renderer = open(w, h);
        ASSERT_TRUE(renderer);
        auto rgba = frame(*renderer, scene);
        auto badge = count(rgba, w, w - 24, 4, w - 4, 16, red);
        EXPECT_EQ(badge.first, 20 * 12) << "the badge keeps to the corner, whole";
        auto bar = count(rgba, w, 0, h - 6, w, h, red);
        EXPECT_EQ(bar.first, w * 6) << "the bar spans the frame's width";
        EXPECT_EQ(badge.second, bar.first) << "nothing red but the two";
    }
}

TEST_P(GlUiTest, AUiDesignedForALargerScreenIsDrawnScaledToFit) {
    auto renderer = open(320, 180);
    ASSERT_TRUE(renderer);
    // Designed on 1280 x 720: a red button 480 x 200 in the middle with a caption of 96 to
    // the em; a quarter of that here.
    auto rgba = frame(
        *renderer, R"({"objects": [
  {"id": "go", "name": "Go", "components": [
    {"type": "UiRect", "fields": {"offsetMin": [-240, -100], "offsetMax": [240, 100]}},
    {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]},
  {"id": "caption", "name": "Caption", "parent": "go", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Label", "fields": {"text": "Go", "fontSize": 96, "color": [1, 1, 0, 1]}}]}
]})",
        [](TestWorld& world) {
            world.scene().context().services().find<UiScreen>()->setReferenceSize({1280, 720});
        });
    auto [face, outside] = count(rgba, 320, 100, 65, 220, 115, red);
    EXPECT_GT(face, 120 * 50 / 2) << "the face around the letters";
    EXPECT_EQ(outside, 0) << "nothing of it beyond its scaled rectangle";
    int top = 180, bottom = -1;
    for (int y = 0; y < 180; ++y)
        if (count(rgba, 320, 0, y, 320, y + 1, yellow).first > 0) {
            top = std::min(top, y);
            bottom = y;
        }
    // Capitals of a 24-pixel font stand about 17 pixels tall, inside the button.
    EXPECT_GE(top, 65);
    EXPECT_LT(bottom, 115);
    EXPECT_NEAR(bottom - top + 1, 17, 3);
}

TEST_P(GlUiTest, TheOverlaysTextIsDrawnOverTheFrame) {
    auto renderer = open(200, 120);
    ASSERT_TRUE(renderer);
    auto rgba = frame(*renderer, R"({"objects": []})", [](TestWorld& world) {
        Overlay::TextStyle style;
        style.alignment = Overlay::Alignment::UpperCenter;
        style.fontSize = 20;
        style.color = {0, 1, 0, 1};
        world.engine().overlay().label({0, 0, 200, 30}, "16.7 ms", style);
    });
    auto [in, out] = count(rgba, 200, 0, 0, 200, 30, green);
    EXPECT_GT(in, 40);
    EXPECT_EQ(out, 0);
    // Centred: green on both sides of the middle.
    EXPECT_GT(count(rgba, 200, 0, 0, 100, 30, green).first, 10);
    EXPECT_GT(count(rgba, 200, 100, 0, 200, 30, green).first, 10);
}

TEST_P(GlUiTest, AnImagesPictureMadeInCodeIsDrawnAndReplaced) {
    auto renderer = open(200, 120);
    ASSERT_TRUE(renderer);
    TestWorld world;
    world.load(R"({"objects": [
  {"id": "chart", "name": "Chart", "components": [
    {"type": "UiRect", "fields": {"offsetMin": [-40, -20], "offsetMax": [40, 20]}},
    {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]}
]})");
    world.engine().screen().requestResolution(200, 120, false);
    Image& image = *world.scene().find("Chart")->component<Image>();
    // 4 x 2 pixels: red on the left half, green on the right; the top row first.
    auto halves = [](std::array<std::uint8_t, 3> left, std::array<std::uint8_t, 3> right) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const auto& c = x < 2 ? left : right;
                rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
            }
        return rgba;
    };
    image.setPicture(4, 2, halves({255, 0, 0}, {0, 255, 0}));
    world.step();
    renderer->render(world.scene());
    auto rgba = renderer->pixels();
    // The picture spans x 60..140, y 40..80; each colour on its own side of the middle.
    EXPECT_GT(count(rgba, 200, 60, 40, 95, 80, red).first, 30 * 36);
    EXPECT_EQ(count(rgba, 200, 60, 40, 95, 80, green).first, 0);
    EXPECT_GT(count(rgba, 200, 105, 40, 140, 80, green).first, 30 * 36);
    EXPECT_EQ(count(rgba, 200, 0, 0, 200, 120, red).second, 0) << "nothing red outside";

    image.setPicture(4, 2, halves({0, 255, 0}, {255, 0, 0}));
    world.step();
    renderer->render(world.scene());
    rgba = renderer->pixels();
    EXPECT_GT(count(rgba, 200, 60, 40, 95, 80, green).first, 30 * 36) << "the new picture";
    EXPECT_GT(count(rgba, 200, 105, 40, 140, 80, red).first, 30 * 36);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlUiTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
