// The headless twin of playback: playheads follow game time and pitch, clips end or wrap.
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/audio/AudioPlayback.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace hh::test {
namespace {

// Steps scenes frame by frame and checks what audio sources report about themselves: whether they
// play, where the playhead stands and how often they were started. No sound is examined; the
// expected times follow from clip length, pitch and time scale. Clip lengths come from an
// AudioClipLibrary, which reads a file once and logs a missing one once, so each test world has
// its own. AudioPlayback belongs to the scene and counts the sources that are playing there.
const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "assets";
// The expected times assume that one world.step() advances the game by this much at time scale 1.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTick = 0.25f; // sounds/tick.wav
constexpr float kTone = 0.75f; // sounds/tone.ogg

/// A headless world over the test sounds, with a clip library of its own so that what this
/// test reads and logs is its own.
struct AudioWorld {
    // Declared before the world, so that it is destroyed after the engine whose services refer to
    // it.
    AudioClipLibrary library;
    TestWorld world{registerAllComponents(), kFixtures};
    // This has to happen before a scene is loaded, because a source that plays on awake can need
    // its clip during the load.
    AudioWorld() { world.engine().context().services().provide<AudioClipLibrary>(library); }

    /// Loads a scene of one object "Speaker" with an AudioSource of these fields.
    Ref<AudioSource> load(const std::string& fields) {
        // `fields` is pasted between the braces of the JSON object, so it holds bare members
        // separated by commas.
        world.load(R"({"objects": [{"id": "s", "name": "Speaker", "components": [
            {"type": "AudioSource", "fields": {)" +
                   fields + "}}]}]}");
        return world.scene().findComponent<AudioSource>();
    }
    /// Steps frames until the source stops (at most `limit`); how many it took.
    int framesUntilStopped(AudioSource& s, int limit = 1000) {
        int frames = 0;
        // The limit ends the loop for a source that never stops, such as a looping one. A source
        // that is already stopped gives 0.
        while (s.isPlaying() && frames < limit) {
            world.step();
            ++frames;
        }
        return frames;
    }
};

/// Plays a source from its own frame call when the frame count reaches `playAt`.
class FramePlayer : public Component {
public:
    static constexpr std::string_view kType = "FramePlayer";
    Ref<AudioSource> source;
    int playAt = 1;
    int frames = 0;
    void onFrame() override {
        // The count goes up before the comparison, so playAt 1 means the first frame, and the
        // equality makes it play just once. `source` must be set by then.
        if (++frames == playAt) source->play();
    }
};

TEST(AudioSource, ANonLoopingClipEndsAfterItsLengthOverThePitch) {
    struct Case {
        float pitch;
        float seconds; // of game time
    };
    // Only the size of the pitch matters: at 2 and at -2 the 0.25 s clip takes 0.125 s, at 0.5 it
    // takes 0.5 s.
    const Case cases[] = {{1, kTick}, {2, kTick / 2}, {0.5f, kTick * 2}, {-2, kTick / 2}};
    for (const Case& c : cases) {
        AudioWorld w;
        Ref<AudioSource> s =
            w.load(R"("clip": "sounds/tick.wav", "pitch": )" + std::to_string(c.pitch));
        ASSERT_TRUE(s->isPlaying()) << "plays on awake";
        EXPECT_NEAR(s->clipLength(), kTick, 1e-4f);
        w.world.step(3);
        EXPECT_NEAR(s->time(), 3 * kFrame * std::fabs(c.pitch), 1e-5f) << c.pitch;
        int frames = 3 + w.framesUntilStopped(*s);
        // A clip can only end on a frame, hence the tolerance of one frame. At pitch 2 it needs
        // 7.5 frames, so it may stop after 8.
        EXPECT_NEAR(frames * kFrame, c.seconds, kFrame + 1e-5f) << "pitch " << c.pitch;
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
        EXPECT_EQ(s->playCount(), 1);
    }
}

TEST(AudioSource, ALoopingClipWrapsAndKeepsPlaying) {
    AudioWorld w;
    Ref<AudioSource> s = w.load(R"("clip": "sounds/tone.ogg", "loop": true, "pitch": 1.5)");
    w.world.step(120); // 2 s of game time: 3 s into a 0.75 s clip at 1.5 times its speed
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->time(), 0.0f);
    EXPECT_LT(s->time(), kTone);
    EXPECT_NEAR(s->time(), std::fmod(120 * kFrame * 1.5f, kTone), 1e-3f);
    EXPECT_EQ(s->playCount(), 1) << "a wrap is no new play";
}

TEST(AudioSource, AFrozenClockOrAZeroPitchHoldsThePlayhead) {
    AudioWorld w;
    Ref<AudioSource> s = w.load(R"("clip": "sounds/tick.wav")");
    w.world.step(6);
    float held = s->time();
    EXPECT_NEAR(held, 6 * kFrame, 1e-5f);

    w.world.engine().setTimeScale(0);
    // These 600 frames are 10 s, far beyond the 0.25 s clip, so a playhead that still moved would
    // have ended it.
    w.world.step(600);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), held) << "time scale 0";

    // The clock runs again, so from here the zero pitch alone holds the playhead.
    w.world.engine().setTimeScale(1);
    s->pitch = 0;
    w.world.step(600);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), held) << "pitch 0";

    s->pitch = 1;
    w.world.engine().setTimeScale(0.5f);
    // Two frames at half speed are one frame of game time, added to the position held since before
    // the freeze.
    w.world.step(2);
    EXPECT_NEAR(s->time(), held + kFrame, 1e-5f) << "half speed";
}

TEST(AudioSource, PlayWhilePlayingStartsAgainFromTheBeginning) {
    AudioWorld w;
    Ref<AudioSource> s = w.load(R"("clip": "sounds/tick.wav")");
    // Ten frames are about 0.17 s, so the clip is well under way but not yet over.
    w.world.step(10);
    ASSERT_GT(s->time(), 0.1f);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // The first play was the one on awake, the second the call above.
    EXPECT_EQ(s->playCount(), 2);
    // The whole clip plays again from here.
    EXPECT_NEAR(w.framesUntilStopped(*s) * kFrame, kTick, kFrame + 1e-5f);

    s->play();
    w.world.step(2);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    w.world.step(2);
    EXPECT_EQ(s->time(), 0.0f) << "a stopped source stays at the start";
}

TEST(AudioSource, PlayOnAwakeStartsOnlyASourceWithAClip) {
    struct Case {
        std::string fields;
        bool playing;
        int plays;
    };
    // An empty clip and a missing one are treated alike: nothing starts and no play is counted,
    // even with playOnAwake set.
    const Case cases[] = {
        {R"("clip": "sounds/tick.wav")", true, 1},
        {R"("clip": "sounds/tick.wav", "playOnAwake": false)", false, 0},
        {R"("clip": "")", false, 0},
        {R"("playOnAwake": true)", false, 0},
    };
    for (const Case& c : cases) {
        AudioWorld w;
        Ref<AudioSource> s = w.load(c.fields);
        EXPECT_EQ(s->isPlaying(), c.playing) << c.fields;
        EXPECT_EQ(s->playCount(), c.plays) << c.fields;
        w.world.step(2);
        EXPECT_EQ(s->time() > 0, c.playing) << c.fields;
    }
}

TEST(AudioSource, ASourcePlayedInAFrameStartsAtZeroWhicheverRunsFirst) {
    // The order in which the components are added puts the player before or after the source in a
    // frame. Either way the clip must stand at 0 at the end of the frame that started it, and
    // advance by one full frame in the next.
    for (bool playerFirst : {true, false}) {
        AudioWorld w;
        w.world.load(R"({"objects": []})");
        SceneObject& o = w.world.scene().createObject("Truck");
        FramePlayer* player = playerFirst ? &o.addComponent<FramePlayer>() : nullptr;
        AudioSource& s = o.addComponent<AudioSource>();
        if (!player) player = &o.addComponent<FramePlayer>();
        s.clip = {"sounds/tick.wav"};
        player->source = &s;
        player->playAt = 3;
        w.world.step(3);
        ASSERT_TRUE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f) << "player first: " << playerFirst;
        w.world.step(1);
        EXPECT_NEAR(s.time(), kFrame, 1e-6f) << "player first: " << playerFirst;
    }
}

TEST(AudioSource, ASourceAddedAtRunTimePlaysLikeOneFromTheScene) {
    AudioWorld w;
    w.world.load(R"({"objects": [{"id": "t", "name": "Truck"}]})");
    Ref<SceneObject> truck = w.world.scene().find("Truck");
    AudioSource& gear = truck->addComponent<AudioSource>();
    EXPECT_FALSE(gear.isPlaying()) << "no clip yet, so play on awake has nothing to play";
    gear.loop = false;
    gear.playOnAwake = false;
    gear.clip = {"sounds/tone.ogg"};
    gear.pitch = 1.5f;
    // The clip came too late for play on awake, so the source is started by hand. At pitch 1.5 the
    // 0.75 s clip lasts 0.5 s, or 30 frames.
    gear.play();
    EXPECT_NEAR(gear.clipLength(), kTone, 1e-4f);
    EXPECT_NEAR(w.framesUntilStopped(gear) * kFrame, kTone / 1.5f, kFrame + 1e-5f);

    // Added already playing: a clip set before it joins the scene plays on awake.
    SceneObject& loose = w.world.scene().createObject("Loose");
    // While the object is inactive the new source does not wake, which leaves time to set its
    // clip. Activating the object then starts it.
    loose.setActive(false);
    AudioSource& ambient = loose.addComponent<AudioSource>();
    ambient.clip = {"sounds/tone.ogg"};
    ambient.loop = true;
    loose.setActive(true);
    EXPECT_TRUE(ambient.isPlaying());
    w.world.step(60);
    EXPECT_TRUE(ambient.isPlaying());
    // One second into a 0.75 s loop leaves the playhead near 0.25 s.
    EXPECT_NEAR(ambient.time(), std::fmod(60 * kFrame, kTone), 1e-3f);
}

TEST(AudioSource, AMissingClipIsSilentLoggedOnceAndEndsAtOnce) {
    // Set up before the world, so that messages from loading the scene are caught as well.
    LogCapture log;
    AudioWorld w;
    w.world.load(R"({"objects": [
        {"id": "a", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/gone.wav", "playOnAwake": false}}]},
        {"id": "b", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/gone.wav", "loop": true}}]}]})");
    auto sources = w.world.scene().findComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Relies on the sources being found in the order of the scene text: the first plays once, the
    // second loops.
    AudioSource& once = *sources[0];
    AudioSource& looped = *sources[1];
    for (int i = 0; i < 10; ++i) {
        once.play();
        EXPECT_TRUE(once.isPlaying());
        w.world.step();
        EXPECT_FALSE(once.isPlaying()) << "a clip of no length is over after one frame";
    }
    EXPECT_EQ(once.clipLength(), 0.0f);
    EXPECT_EQ(once.playCount(), 10);
    EXPECT_TRUE(looped.isPlaying()) << "a silent loop goes on";
    EXPECT_EQ(looped.time(), 0.0f);
    EXPECT_EQ(log.count("sounds/gone.wav"), 1);
    // The failed attempt counts as a read and its result is kept, so ten plays and the second
    // source do not look for the file again.
    EXPECT_EQ(w.library.filesRead(), 1) << "looked for once, for both sources and every play";
}

TEST(AudioSource, EachEngineReadsItsClipsOnceForItself) {
    // The game's engine keeps what it read for its whole life; another engine (another
    // test) starts afresh, so what one logs does not hang on what ran before it.
    for (int engine = 0; engine < 2; ++engine) {
        LogCapture log;
        // A plain TestWorld is used here, because AudioWorld would put its own library in place of
        // the engine's.
        TestWorld world(registerAllComponents(), kFixtures);
        for (int scene = 0; scene < 2; ++scene) {
            world.load(R"({"objects": [{"id": "s", "components": [
                {"type": "AudioSource", "fields": {"clip": "sounds/lost.ogg"}}]}]})");
            world.step(2);
        }
        // Two scenes ask for the same lost clip, but the library outlives the scene, so one engine
        // logs it once.
        EXPECT_EQ(log.count("sounds/lost.ogg"), 1) << "engine " << engine;
    }
}

TEST(AudioSource, ADisabledOrHiddenSourceStopsAndCannotPlay) {
    AudioWorld w;
    Ref<AudioSource> s = w.load(R"("clip": "sounds/tone.ogg", "loop": true)");
    w.world.step(5);
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());
    // One play on awake and one refused call make 2; playCount counts calls, not successful
    // starts.
    EXPECT_EQ(s->playCount(), 2) << "the call is still counted";

    s->setEnabled(true);
    s->play();
    ASSERT_TRUE(s->isPlaying());
    // Hiding the object acts on the source like disabling it: playback stops, and play() has no
    // effect while it is hidden.
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, DestroyedSourcesAndReplacedScenesLeaveNothingPlaying) {
    AudioWorld w;
    Ref<AudioSource> s = w.load(R"("clip": "sounds/tone.ogg", "loop": true)");
    AudioPlayback* playback = w.world.scene().findSystem<AudioPlayback>();
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(playback->playingCount(), 1);
    // The Ref and the playing count are checked after stepping, when the destroyed source must be
    // gone from both.
    w.world.scene().destroy(s->object());
    w.world.step(2);
    EXPECT_FALSE(s);
    EXPECT_EQ(playback->playingCount(), 0);

    // Scenes replaced while their sources play, time and again.
    for (int i = 0; i < 3; ++i) {
        w.load(R"("clip": "sounds/tone.ogg", "loop": true)");
        w.world.step(3);
    }
    // Looked up again, because `playback` belongs to a scene that has since been replaced. Only
    // the last scene's source may count, so the result is 1 and not 3.
    EXPECT_EQ(w.world.scene().findSystem<AudioPlayback>()->playingCount(), 1);
}

} // namespace
} // namespace hh::test
