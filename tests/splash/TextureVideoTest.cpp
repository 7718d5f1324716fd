// The flip-book picks its picture from the game clock and puts it on its renderer's own
// copy of the material.
#include "splash/TextureVideo.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

constexpr float kStep = 0.25f; // exact in binary, so the times below are exact

std::string flipBookScene(const std::string& frames, float framesPerSecond = 10) {
    return R"({"objects": [
        {"id": "m", "name": "Screen Material", "components": [{"type": "Material"}]},
        {"id": "a", "name": "Board", "components": [
            {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"object": "m", "component": "Material"}]}},
            {"type": "TextureVideo", "fields": {"frames": )" +
           frames + R"(, "framesPerSecond": )" + std::to_string(framesPerSecond) +
           "}}]},"
           R"({"id": "b", "name": "Other", "components": [
            {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"object": "m", "component": "Material"}]}}]}]})";
}

const char* const kFiveFrames = R"(["f0.png", "f1.png", "f2.png", "f3.png", "f4.png"])";

TEST(TextureVideo, ShowsTheFrameTheClockSelectsAndLoops) {
    struct Case {
        float framesPerSecond;
        int quarterSeconds; // game time, in frames of 0.25 s
        const char* shown;
    };
    const Case cases[] = {
        {10, 5, "f2.png"}, // 1.25 s: frame 12 of a loop of 5
        {10, 6, "f0.png"}, // 1.5 s: frame 15, the loop starts again
        {10, 1, "f2.png"}, // 0.25 s: frame 2
        {4, 3, "f3.png"},  // 0.75 s: frame 3
        {-4, 1, "f4.png"}, // a negative rate runs backwards without leaving the list
        {0, 7, "f0.png"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.load(flipBookScene(kFiveFrames, c.framesPerSecond));
        for (int i = 0; i < c.quarterSeconds; ++i)
            world.engine().runFrame(kStep);
        Ref<SceneObject> board = world.scene().find("Board");
        Ref<MeshRenderer> renderer = board->component<MeshRenderer>();
        EXPECT_EQ(renderer->materialInUse().mainTexture.path, c.shown)
            << c.framesPerSecond << " per second at " << c.quarterSeconds * kStep << " s";
        EXPECT_TRUE(renderer->hasOwnMaterial());
        EXPECT_TRUE(world.scene()
                        .find("Other")
                        ->component<MeshRenderer>()
                        ->materialInUse()
                        .mainTexture.empty())
            << "the shared material stays as it was";
    }
}

TEST(TextureVideo, StandsStillWhileTheTimeScaleIsZero) {
    TestWorld world;
    world.load(flipBookScene(kFiveFrames));
    world.engine().runFrame(kStep);
    world.engine().setTimeScale(0);
    world.engine().runFrame(kStep);
    world.engine().runFrame(kStep);
    auto renderer = world.scene().find("Board")->component<MeshRenderer>();
    EXPECT_EQ(renderer->materialInUse().mainTexture.path, "f2.png");
}

TEST(TextureVideo, WithNoFramesItLeavesTheSurfaceAndSaysSoOnce) {
    LogCapture log;
    TestWorld world;
    world.load(flipBookScene("[]"));
    world.step(30);
    auto renderer = world.scene().find("Board")->component<MeshRenderer>();
    EXPECT_FALSE(renderer->hasOwnMaterial());
    EXPECT_EQ(log.count(std::string(TextureVideo::kNoFramesLogLine) + "Board'"), 1);
    EXPECT_EQ(log.lines().size(), 1u) << "no error from a division by zero or a bad index";
}

} // namespace
} // namespace hh::test
