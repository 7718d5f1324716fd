// The headless twin of video playback: time and the current frame follow game time and the
// player's speed, without decoding anything.
#include "platform/video/VideoPlayer.hpp"
#include "platform/video/VideoClipLibrary.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace hh::test {
namespace {

// Steps a headless world at 60 frames a second and checks how far a player has moved through its
// clip. A small scene is built from JSON around one player, which finds clip facts through the
// library registered with the engine's services. The expected time is steps / 60 times the speed
// and the time scale, and the frame is that time multiplied by the clip's rate, rounded down.
const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "video";
constexpr double kFrame = 1.0 / 60.0;

/// A headless world over the test clips, with a clip library of its own.
struct VideoWorld {
    // Declared before the world, so it is built first and destroyed last, outliving the engine it
    // is registered with.
    VideoClipLibrary library;
    TestWorld world{registerAllComponents(), kFixtures};
    VideoWorld() { world.engine().context().services().provide<VideoClipLibrary>(library); }

    /// Loads a scene of one object "Screen" with a VideoPlayer of these fields.
    Ref<VideoPlayer> load(const std::string& fields) {
        // The fields are pasted in as they stand, so they must be JSON members without the outer
        // braces.
        world.load(R"({"objects": [{"id": "s", "name": "Screen", "components": [
            {"type": "VideoPlayer", "fields": {)" +
                   fields + "}}]}]}");
        return world.scene().findComponent<VideoPlayer>();
    }
};

TEST(VideoPlayer, TimeAndFrameFollowGameTimeTheSpeedAndTheTimeScale) {
    struct Case {
        float speed;
        float timeScale;
    };
    // Even the fastest case covers only 45 / 60 * 2 = 1.5 s of the two-second clip, so none
    // reaches the end. A speed or scale of 0 holds the time at 0 while the player still counts as
    // playing.
    const Case cases[] = {{1, 1}, {2, 1}, {0.5f, 1}, {1, 0.5f}, {2, 0.4343f}, {0, 1}, {1, 0}};
    for (const Case& c : cases) {
        VideoWorld w;
        Ref<VideoPlayer> p = w.load(R"("clip": "videos/two-seconds.mp4", "playbackSpeed": )" +
                                    std::to_string(c.speed));
        ASSERT_TRUE(p->isPlaying()) << "plays on awake";
        EXPECT_EQ(p->frameCount(), 50);
        w.world.engine().setTimeScale(c.timeScale);
        w.world.step(45);
        double expected = 45 * kFrame * c.speed * c.timeScale;
        EXPECT_NEAR(p->time(), expected, 1e-5) << c.speed << " at scale " << c.timeScale;
        // Worked out from the player's own time, so frame and time must agree exactly even though
        // the time itself has a tolerance.
        EXPECT_EQ(p->frame(), static_cast<int>(std::floor(p->time() * 25)));
        EXPECT_TRUE(p->isPlaying());
    }
}

TEST(VideoPlayer, AClipEndsOnItsLastFrameOrWrapsWhenLooping) {
    VideoWorld w;
    Ref<VideoPlayer> once = w.load(R"("clip": "videos/two-seconds.mp4", "playbackSpeed": 2)");
    w.world.step(59); // 0.98 s of game time is 1.97 s of clip
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->frame(), 49);
    // The 60th step reaches 2.0 s, where 2.0 * 25 would give frame 50, so the frame has to be held
    // at 49.
    w.world.step(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->frame(), 49) << "the last picture stays";
    EXPECT_DOUBLE_EQ(once->time(), 2.0);

    Ref<VideoPlayer> looping =
        w.load(R"("clip": "videos/two-seconds.mp4", "playbackSpeed": 2, "isLooping": true)");
    // 75 / 60 * 2 = 2.5 s wraps to 0.5 s, and 0.5 * 25 = 12.5 rounds down to frame 12.
    w.world.step(75); // 2.5 s of clip
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.5, 1e-5);
    EXPECT_EQ(looping->frame(), 12);
}

TEST(VideoPlayer, PlayStopAndDisablingStartOverOrStop) {
    VideoWorld w;
    Ref<VideoPlayer> p = w.load(R"("clip": "videos/clip-10.mp4", "playOnAwake": false)");
    w.world.step(10);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0);
    p->play();
    // Half a second at this clip's 10 frames a second is frame 5.
    w.world.step(30);
    EXPECT_NEAR(p->time(), 0.5, 1e-5);
    EXPECT_EQ(p->frame(), 5);
    p->play();
    EXPECT_EQ(p->time(), 0.0) << "play starts again from the beginning";
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    p->play();
    p->setEnabled(false);
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_FALSE(p->isPlaying()) << "a disabled player cannot play";
}

TEST(VideoPlayer, AnUnreadableClipIsEmptyAndEndsAtOnce) {
    LogCapture log;
    VideoWorld w;
    Ref<VideoPlayer> p = w.load(R"("clip": "videos/broken.mp4", "isLooping": true)");
    // Checked before any step, so the clip must already have been looked up during loading.
    EXPECT_EQ(log.count("Video clip 'videos/broken.mp4' cannot be read"), 1);
    w.world.step(20);
    EXPECT_EQ(p->length(), 0.0);
    EXPECT_EQ(p->frameCount(), 0);
    EXPECT_EQ(p->frame(), 0);
    // A remainder by a length of 0 would be NaN, which fails this comparison.
    EXPECT_EQ(p->time(), 0.0) << "a looping empty clip stays at 0";

    Ref<VideoPlayer> once = w.load(R"("clip": "videos/none-such.mp4")");
    w.world.step(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(log.count("Video clip 'videos/none-such.mp4' cannot be read"), 1);
}

} // namespace
} // namespace hh::test
