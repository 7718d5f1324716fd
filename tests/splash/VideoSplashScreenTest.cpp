// The video splash waits its clip's rounded length, or a shorter cap, then loads the next
// scene ("Garage" unless told otherwise).
#include "splash/VideoSplashScreen.hpp"
#include "platform/video/VideoClipLibrary.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hh::test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "video";
constexpr float kStep = 0.25f; // exact in binary, so the times below are exact

/// A splash scene whose player plays `clip`; without `withPlayer` the splash's reference to
/// it is left unset.
std::string videoSplashScene(const std::string& clip, const std::string& splashFields,
                             bool withPlayer = true) {
    std::string player = R"("video": {"object": "v", "component": "VideoPlayer"})";
    if (!withPlayer) player.clear();
    if (withPlayer && !splashFields.empty()) player += ", ";
    return R"({"objects": [
        {"id": "v", "name": "Video", "components": [{"type": "VideoPlayer", "fields": {
            "clip": ")" +
           clip + R"("}}]},
        {"id": "s", "name": "Splash", "components": [{"type": "VideoSplashScreen", "fields": {
            )" +
           player + splashFields + "}}]}]}";
}

/// After the first frame (which starts the routine), runs frames until the scene changes;
/// the seconds of game time the routine waited (the load is asked for at the end of the
/// wait and carried out at the next frame).
float secondsUntilLoaded(TestWorld& world) {
    float waited = -kStep;
    while (world.engine().activeSceneName() == "Intro" && waited < 30) {
        world.engine().runFrame(kStep);
        waited += kStep;
    }
    return waited;
}

TEST(VideoSplashScreen, WaitsTheRoundedClipLengthOrTheCapThenLoadsGarage) {
    struct Case {
        const char* clip;
        const char* fields;
        double lengthy;
        int time;
        int setVideoLength; // after the start
    };
    const Case cases[] = {
        {"videos/clip-7.4.mp4", "", 7.4, 7, 0},
        {"videos/clip-7.5.mp4", "", 7.5, 8, 0},
        {"videos/clip-8.5.mp4", "", 8.5, 8, 0}, // a half goes to the even neighbour
        {"videos/clip-10.mp4", R"("setVideoLength": 3)", 10, 10, 3}, // no cap without myToggle
        {"videos/clip-10.mp4", R"("myToggle": true, "setVideoLength": 3)", 10, 3, 3},
        {"videos/clip-10.mp4", R"("myToggle": true, "setVideoLength": 12)", 10, 10, 10},
        {"videos/clip-10.mp4", R"("myToggle": true, "setVideoLength": -1)", 10, 10, 10},
        {"videos/clip-10.mp4", R"("myToggle": true, "setVideoLength": 0)", 10, 0, 0},
    };
    for (const Case& c : cases) {
        VideoClipLibrary library;
        TestWorld world(registerAllComponents(), kFixtures);
        world.engine().context().services().provide<VideoClipLibrary>(library);
        world.load(videoSplashScene(c.clip, c.fields), "Intro");
        Ref<VideoSplashScreen> splash = world.scene().findComponent<VideoSplashScreen>();
        EXPECT_EQ(splash->loadLevel, "Garage");
        world.engine().runFrame(kStep);
        EXPECT_NEAR(splash->lengthy, c.lengthy, 1e-6) << c.clip << " " << c.fields;
        EXPECT_EQ(splash->time, c.time) << c.clip << " " << c.fields;
        EXPECT_EQ(splash->setVideoLength, c.setVideoLength) << c.clip << " " << c.fields;

        // A wait of 0 s still lasts until the next frame.
        float expected = c.time == 0 ? kStep : static_cast<float>(c.time);
        EXPECT_FLOAT_EQ(secondsUntilLoaded(world), expected) << c.clip << " " << c.fields;
        EXPECT_EQ(world.engine().activeSceneName(), "Garage");
    }
}

TEST(VideoSplashScreen, LoadsTheNamedSceneAndAnEmptyClipDoesNotHoldItUp) {
    LogCapture log;
    VideoClipLibrary library;
    TestWorld world(registerAllComponents(), kFixtures);
    world.engine().context().services().provide<VideoClipLibrary>(library);
    world.load(videoSplashScene("videos/none-such.mp4", R"("loadLevel": "Menu")"), "Intro");
    world.engine().runFrame(kStep);
    EXPECT_FLOAT_EQ(secondsUntilLoaded(world), kStep);
    EXPECT_EQ(world.engine().activeSceneName(), "Menu");
    EXPECT_EQ(log.count("Video clip 'videos/none-such.mp4' cannot be read"), 1);
}

TEST(VideoSplashScreen, WithoutAPlayerTheSplashStaysWithALogLine) {
    LogCapture log;
    TestWorld world(registerAllComponents(), kFixtures);
    world.load(videoSplashScene("videos/clip-7.4.mp4", "", false), "Intro");
    world.simulate(10);
    EXPECT_EQ(world.engine().activeSceneName(), "Intro");
    EXPECT_EQ(log.count("VideoSplashScreen"), 1);
}

} // namespace
} // namespace hh::test
