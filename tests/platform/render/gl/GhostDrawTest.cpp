// The ghost of the best run drawn over the world: blended after the opaque world, tested
// against its depth but writing none, so it never hides the player's truck, and gone near
// the eye.
#include "level/run/RunGhost.hpp"
#include "support/GlFrameFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace hh::test {
namespace {

/// The player's truck: a red box 2 m wide, 10 m ahead of the camera.
const std::string kTruck = box("truck", "[0, 2, 0]", 2, "[0.9, 0.1, 0.1, 1]");

/// The ghost object, its tint's opacity `alpha`: gone within 2 m of the eye, whole from 3 m.
std::string ghostObject(float alpha) {
    return R"(,
  {"id": "ghost", "name": "Ghost", "components": [{"type": "RunGhost", "fields": {
    "tint": [0.2, 0.9, 0.9, )" +
           std::to_string(alpha) + R"(], "fadeNear": 2, "fadeFar": 3, "separation": 0}}]})";
}

/// A recording of one step: a box of `size` metres standing at `at`.
RunRecording boxGhost(Vector3 at, float size) {
    RunRecording run;
    run.level = "Test";
    run.parts.push_back({"Body", {}, false});
    RunRecording::Mesh mesh;
    mesh.mesh = "primitive:box";
    mesh.scale = {size, size, size};
    run.meshes.push_back(mesh);
    RunRecording::Step step;
    step.root = {at, {}};
    run.add(step, {RunPose{}});
    return run;
}

class GhostDrawTest : public GlFrameFixture {
protected:
    /// The truck, and a ghost of `ghost` at opacity `alpha` when there is one.
    std::vector<std::uint8_t> draw(const std::optional<RunRecording>& ghost, float alpha = 0.45f) {
        TestWorld world;
        world.load(greenGroundScene(kTruck + (ghost ? ghostObject(alpha) : "")));
        world.step(1);
        if (ghost) world.scene().findComponent<RunGhost>()->show(*ghost);
        world.step(1);
        renderer->render(world.scene());
        return renderer->pixels();
    }
};

constexpr int kMidX = 96 / 2, kMidY = 64 / 2; // the middle of the fixture's frame

TEST_P(GhostDrawTest, InFrontOfTheTruckTheGhostIsBlendedOverItByItsOpacity) {
    const auto truck = draw(std::nullopt);
    const RunRecording ahead = boxGhost({0, 2, -4}, 1);
    const auto opaque = draw(ahead, 1);
    const auto blended = draw(ahead, 0.45f);
    const Pixel t = at(truck, kMidX, kMidY), g = at(opaque, kMidX, kMidY),
                b = at(blended, kMidX, kMidY);
    EXPECT_GT(t.r, 2 * t.g) << "the truck is red";
    EXPECT_NE(g, t) << "the opaque ghost covers it";
    auto mix = [](int ghost, int under) { return 0.45 * ghost + 0.55 * under; };
    EXPECT_NEAR(b.r, mix(g.r, t.r), 3);
    EXPECT_NEAR(b.g, mix(g.g, t.g), 3);
    EXPECT_NEAR(b.b, mix(g.b, t.b), 3);
}

TEST_P(GhostDrawTest, BehindTheTruckTheGhostNeverHidesItAndShowsAroundIt) {
    const auto truck = draw(std::nullopt);
    // A 5 m ghost 4 m behind the truck, so large that the truck stands in its outline:
    // opaque or not, the truck is drawn as it is.
    const RunRecording behind = boxGhost({0, 2, 4}, 5);
    for (float alpha : {0.45f, 1.0f}) {
        const auto with = draw(behind, alpha);
        for (auto [x, y] :
             {std::pair{kMidX, kMidY}, {kMidX - 3, kMidY + 3}, {kMidX + 3, kMidY - 3}})
            EXPECT_EQ(at(with, x, y), at(truck, x, y))
                << "the truck at " << x << "," << y << ", opacity " << alpha;
    }
    // Above the truck the sky shows through the ghost, mixed by its opacity.
    const Pixel sky = at(truck, kMidX, kMidY - 10), g = at(draw(behind, 1), kMidX, kMidY - 10),
                b = at(draw(behind, 0.45f), kMidX, kMidY - 10);
    EXPECT_NE(g, sky);
    auto mix = [](int ghost, int under) { return 0.45 * ghost + 0.55 * under; };
    EXPECT_NEAR(b.r, mix(g.r, sky.r), 3);
    EXPECT_NEAR(b.g, mix(g.g, sky.g), 3);
    EXPECT_NEAR(b.b, mix(g.b, sky.b), 3);
}

TEST_P(GhostDrawTest, NearTheEyeTheGhostFadesOut) {
    const auto truck = draw(std::nullopt);
    // The ghost's front face 1 m from the eye, inside the 2 m where it is gone.
    const auto with = draw(boxGhost({0, 2, -8.5f}, 1), 1);
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            ASSERT_EQ(at(with, x, y), at(truck, x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Contexts, GhostDrawTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh::test
