// Particles as the GL renderer draws them: camera-facing soft sprites, blended over the
// scene, hidden by what stands in front of them, hiding nothing themselves.
#include "platform/render/gl/GlParticles.hpp"

#include "support/GlFrameFixture.hpp"

#include <gtest/gtest.h>

namespace hh {
namespace {

using test::box;
using test::GlFrameFixture;
using test::greenGroundScene;

// A dust cloud at `position`: a ball of `radius` m of opaque dust sprites `size` m across
// that stay put.
std::string dust(const std::string& position, float radius, float size,
                 const std::string& blend = "Alpha") {
    return R"(,
  {"id": "dust", "name": "Dust", "position": )" +
           position + R"(, "components": [{"type": "ParticleEmitter", "fields": {
     "rate": 600, "lifetime": 10, "startSpeed": 0, "shape": "Sphere", "radius": )" +
           std::to_string(radius) + R"(, "startSize": )" + std::to_string(size) + R"(,
     "startColor": [0.75, 0.55, 0.3, 1], "endColor": [0.75, 0.55, 0.3, 1], "blend": ")" +
           blend + R"("}}]})";
}

class GlParticlesTest : public GlFrameFixture {};

TEST_P(GlParticlesTest, ADustCloudAheadTintsThePixelsWhereItIsInItsColour) {
    const auto without = frame(greenGroundScene(), 30);
    const auto with = frame(greenGroundScene(dust("[0, 2, 0]", 0.5f, 1.5f)), 30);
    // 1.5 m sprites about a 0.5 m ball 10 m away: the middle of the frame, a few pixels wide.
    const Pixel centre = at(with, kWidth / 2, kHeight / 2);
    EXPECT_NE(centre, at(without, kWidth / 2, kHeight / 2));
    EXPECT_TRUE(centre.r > centre.g && centre.g > centre.b)
        << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_NEAR(centre.r, 191, 12); // opaque dust at the cloud's heart
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 4, kHeight / 2}})
        EXPECT_EQ(at(with, x, y), at(without, x, y)) << x << "," << y;
    // Added light brightens instead of covering.
    const auto glow = frame(greenGroundScene(dust("[0, 2, 0]", 0.5f, 1.5f, "Additive")), 30);
    const Pixel lit = at(glow, kWidth / 2, kHeight / 2);
    EXPECT_GT(lit.sum(), at(without, kWidth / 2, kHeight / 2).sum() + 100);
}

TEST_P(GlParticlesTest, ABoxInFrontHidesTheDustAndDustInFrontCoversTheBox) {
    const std::string redBox = box("near", "[0, 2, -5]", 0.8f, "[0.9, 0.1, 0.1, 1]");
    const auto boxAlone = frame(greenGroundScene(redBox), 30);
    // Behind the box: the box's pixels stay as they were; beside it the dust shows.
    const auto behind = frame(greenGroundScene(redBox + dust("[0, 2, 0]", 1.0f, 3.0f)), 30);
    EXPECT_EQ(at(behind, kWidth / 2, kHeight / 2), at(boxAlone, kWidth / 2, kHeight / 2));
    const int beside = kWidth / 2 + 9;
    EXPECT_NE(at(behind, beside, kHeight / 2), at(boxAlone, beside, kHeight / 2));
    // In front of it, the dust covers the box.
    const auto before = frame(greenGroundScene(redBox + dust("[0, 2, -7]", 0.3f, 1.0f)), 30);
    const Pixel covered = at(before, kWidth / 2, kHeight / 2);
    const Pixel red = at(boxAlone, kWidth / 2, kHeight / 2);
    EXPECT_GT(covered.g, red.g + 40) << covered.r << " " << covered.g << " " << covered.b;
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlParticlesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
