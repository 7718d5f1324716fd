// The OpenAL mixer on its loopback device: what these tests check is measured in the mixed
// output itself (frequencies, channel levels, sample steps), not in our own state.
#include "platform/audio/openal/OpenAlAudio.hpp"

#include "app/registerAllComponents.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace hh::test {
namespace {

// Plays sounds through a full engine and judges them by the samples the mixer produced. MixWorld
// opens the loopback mixer and hands it to the engine, mix() steps frames and returns the block
// they produced, and rms() and peakFrequency() reduce that block to a level or a pitch. Tests set
// a source's fields, call play(), usually mix a few frames that are thrown away, and then measure.
// Cases in a table each get a new MixWorld, so no voice or volume carries over.
constexpr int kRate = 48000;

/// An engine over the game's sounds whose backend is the loopback mixer.
struct MixWorld {
    // Not owned: the engine holds the mixer through its configuration. It stays null when opening
    // failed, so each test checks it before mixing.
    OpenAlAudio* mixer = nullptr;
    std::unique_ptr<Engine> engine;

    explicit MixWorld(int voices = 32) {
        OpenAlOptions options;
        options.loopback = true;
        options.sampleRate = kRate;
        options.maxVoices = voices;
        // Has to cover the longest block a test reads back, which is 180 frames or 3 s.
        options.captureSeconds = 4;
        auto opened = OpenAlAudio::open(options);
        EXPECT_TRUE(opened.ok()) << opened.error();
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        if (opened) {
            // The pointer is taken before the next line moves the ownership away.
            mixer = opened.value().get();
            config.audio = std::move(opened.value());
        }
        engine = std::make_unique<Engine>(std::move(config), registerAllComponents());
    }

    AudioSource& source(const char* clip, Vector3 position = {}, float blend = 0) {
        SceneObject& o = engine->scene().createObject("speaker");
        o.transform().setPosition(position);
        auto& s = o.addComponent<AudioSource>();
        // Nothing sounds until the test calls play(), so the fields can be changed first.
        s.playOnAwake = false;
        s.clip = {clip};
        // Looping keeps even a short clip sounding for as long as a test measures.
        s.loop = true;
        s.spatialBlend = blend;
        return s;
    }
    Camera& camera(Vector3 position, Vector3 euler) {
        SceneObject& o = engine->scene().createObject("camera");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto& c = o.addComponent<Camera>();
        c.isMain = true;
        return c;
    }
    /// Steps `frames` and returns what they mixed, interleaved stereo.
    std::vector<float> mix(int frames) {
        engine->step(frames);
        // One frame is 48000 / 60 = 800 samples per channel, so mix(30) asks for 24000 stereo
        // pairs.
        return mixer->lastMixed(static_cast<std::size_t>(frames) * kRate / 60);
    }
};

// Root mean square of one channel, 0 for left and 1 for right; an empty block gives 0.
double rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    std::size_t n = stereo.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<double>(stereo[i * 2 + channel]) * stereo[i * 2 + channel];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

/// The frequency of the strongest spectral peak of the left channel (Hann window, radix-2
/// FFT, parabolic interpolation between bins).
double peakFrequency(const std::vector<float>& stereo) {
    // The transform needs a power of two, so the end of the block is left out: 90 frames give
    // 72000 samples, of which 65536 are used. Neighbouring bins are then about 0.73 Hz apart.
    std::size_t n = 1;
    while (n * 2 <= stereo.size() / 2)
        n *= 2;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The window fades both ends to zero. A block rarely holds a whole number of periods, and
        // the jump at its edges would otherwise smear the peak.
        double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                        static_cast<double>(n - 1));
        x[i] = stereo[i * 2] * w;
    }
    // Puts the samples into bit-reversed order, which the in-place passes below rely on; j is i
    // with its bits mirrored. With n = 8, index 1 trades places with 4. The test i < j swaps each
    // pair only once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins neighbouring spectra of half the length into one of length len, until a
    // single spectrum of length n is left.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double angle = -2 * std::numbers::pi / static_cast<double>(len);
        std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                auto u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    // Bin 0 is the constant offset and not a tone, so the search starts at 1. It stops below n / 2
    // because the upper half mirrors the lower for real input.
    std::size_t best = 1;
    for (std::size_t k = 1; k < n / 2; ++k)
        if (std::abs(x[k]) > std::abs(x[best])) best = k;
    double a = std::abs(x[best - 1]), b = std::abs(x[best]), c = std::abs(x[best + 1]);
    // Fits a parabola through the peak and its two neighbours. With magnitudes 1, 3 and 2 the
    // shift is 0.5 * -1 / -3, about 0.17 of a bin towards the louder neighbour.
    double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return (static_cast<double>(best) + shift) * kRate / static_cast<double>(n);
}

TEST(OpenAlAudio, EnginePitchScalesTheMixedFrequency) {
    double base = 0;
    // Pitch 1 must stay first: it provides the base frequency that the other cases are divided by.
    for (float pitch : {1.0f, 0.75f, 1.5f, 2.0f}) {
        MixWorld w;
        ASSERT_TRUE(w.mixer);
        AudioSource& s = w.source("sounds/engine_loop.wav");
        s.pitch = pitch;
        s.play();
        w.mix(10); // past the start
        double f = peakFrequency(w.mix(90));
        if (pitch == 1.0f) base = f;
        ASSERT_GT(base, 0);
        EXPECT_NEAR(f / base, pitch, 0.02 * pitch) << "pitch " << pitch << ": " << f << " Hz";
    }
}

TEST(OpenAlAudio, LoopSeamHasNoGapOrClick) {
    struct Case {
        const char* clip;
        int lead, frames; ///< mixed before the measured block, and its length
    } cases[] = {
        {"sounds/engine_loop.wav", 30, 180},   // 2 s, decoded whole: seam at frame 120
        {"sounds/ambient_loop.ogg", 420, 120}, // 8 s, streamed in chunks: seam at frame 480
    };
    for (const Case& c : cases) {
        // The clip's own largest sample step bounds what a clean loop may show in the mix.
        auto clip = readSoundFile(std::filesystem::path(HILLHAUL_ASSETS_DIR) / c.clip);
        ASSERT_TRUE(clip.ok());
        double ownStep = 0;
        const auto& smp = clip.value().samples;
        for (std::size_t i = 1; i < smp.size(); ++i)
            ownStep = std::max(ownStep, std::abs(smp[i] - smp[i - 1]) / 32768.0);

        MixWorld w;
        ASSERT_TRUE(w.mixer);
        AudioSource& s = w.source(c.clip);
        s.play();
        w.mix(c.lead);
        std::vector<float> mixed = w.mix(c.frames);
        double worst = 0;
        int silentRun = 0, longestSilence = 0;
        // Looks at the left channel only, where i * 2 - 2 is the previous left sample. A click
        // shows as one large step, a gap as a run of samples near zero.
        for (std::size_t i = 1; i < mixed.size() / 2; ++i) {
            worst =
                std::max(worst, static_cast<double>(std::fabs(mixed[i * 2] - mixed[i * 2 - 2])));
            silentRun = std::fabs(mixed[i * 2]) < 1e-5f ? silentRun + 1 : 0;
            longestSilence = std::max(longestSilence, silentRun);
        }
        EXPECT_EQ(mixed.size(), static_cast<std::size_t>(c.frames) * 800 * 2) << c.clip;
        // The mix may exceed the clip's own largest step by a fifth plus a small constant; a jump
        // at the seam would stand out above that.
        EXPECT_LE(worst, ownStep * 1.2 + 1e-3) << c.clip;
        // Eight samples are a sixth of a millisecond, so ordinary zero crossings pass and a real
        // gap does not.
        EXPECT_LT(longestSilence, 8) << c.clip << ": a gap of " << longestSilence << " samples";
    }
}

TEST(OpenAlAudio, PositionalSourceIsLouderOnItsSide) {
    struct Case {
        Vector3 source;
        float cameraYaw;
        bool leftLouder;
    } cases[] = {
        {{-5, 0, 0}, 0, true},    // to the left of a camera looking along +z
        {{5, 0, 0}, 0, false},    // to its right
        {{-5, 0, 0}, 180, false}, // the camera turned round: now on its right
        {{0, 0, 5}, 90, true},    // ahead of a camera turned to face +x: on its left
    };
    for (const Case& c : cases) {
        MixWorld w;
        ASSERT_TRUE(w.mixer);
        w.camera({}, {0, c.cameraYaw, 0});
        // A blend of 1 makes the position count; with the helper's default of 0 the side would not
        // matter.
        AudioSource& s = w.source("sounds/engine_loop.wav", c.source, 1);
        s.play();
        w.mix(5);
        std::vector<float> mixed = w.mix(30);
        double left = rms(mixed, 0), right = rms(mixed, 1);
        // The near side must have more than twice the level of the other, so a slight imbalance is
        // not enough.
        EXPECT_GT(c.leftLouder ? left : right, 2 * (c.leftLouder ? right : left))
            << "source (" << c.source.x << ", " << c.source.z << ") yaw " << c.cameraYaw
            << ": left " << left << " right " << right;
    }
}

TEST(OpenAlAudio, TimeScaleZeroPausesAllButInterfaceSounds) {
    for (bool ui : {false, true}) {
        MixWorld w;
        ASSERT_TRUE(w.mixer);
        AudioSource& s = w.source(ui ? "sounds/ui_click.wav" : "sounds/engine_loop.wav");
        s.ignoresTimeScale = ui;
        s.play();
        w.mix(20);
        double running = rms(w.mix(20), 0);
        // Proves that the source is audible at all; without this, the silence expected below would
        // mean nothing.
        ASSERT_GT(running, 0.01);
        w.engine->setTimeScale(0);
        w.mix(2); // what the frame before the pause mixed
        float heldAt = s.time();
        double paused = rms(w.mix(30), 0);
        if (ui) {
            EXPECT_GT(paused, running * 0.5) << "the click plays on";
        } else {
            EXPECT_LT(paused, 1e-4) << "the engine falls silent";
            // The playback position has to stand still during the 30 paused frames, so the sound
            // is held and not merely muted.
            EXPECT_FLOAT_EQ(s.time(), heldAt);
        }
        w.engine->setTimeScale(1);
        w.mix(2);
        EXPECT_GT(rms(w.mix(20), 0), running * 0.5) << (ui ? "click" : "engine") << " resumed";
    }
}

TEST(OpenAlAudio, VolumesScaleTheMix) {
    struct Case {
        float master, effects;
        bool ui;
        double expected; ///< of the full-volume level
    } cases[] = {
        {1, 1, false, 1}, {0.5f, 1, false, 0.5}, {1, 0.5f, false, 0.5},
        {1, 0, true, 1},  {0, 1, true, 0},       {0.5f, 0.5f, false, 0.25},
    };
    double full = 0;
    for (const Case& c : cases) {
        MixWorld w;
        ASSERT_TRUE(w.mixer);
        w.engine->audioMix() = {c.master, c.effects};
        AudioSource& s = w.source("sounds/engine_loop.wav");
        s.ignoresTimeScale = c.ui;
        s.play();
        w.mix(10);
        double level = rms(w.mix(60), 0);
        // The first case runs at full volume and becomes the reference, so it has to stay first.
        if (full == 0) full = level;
        EXPECT_NEAR(level, c.expected * full, 0.05 * full)
            << "master " << c.master << " effects " << c.effects << " ui " << c.ui;
    }
}

TEST(OpenAlAudio, TwoHundredPlaysAllPlayAndShareTheVoices) {
    LogCapture log;
    MixWorld w(32);
    ASSERT_TRUE(w.mixer);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {
        // Farther and farther away: the nearest keep the voices.
        AudioSource& s = w.source("sounds/engine_loop.wav", {0, 0, 1.0f + i}, 1);
        s.play();
        sources.push_back(&s);
    }
    w.mix(3);
    // Sources without a voice still count as playing; they wait instead of being stopped.
    EXPECT_TRUE(
        std::all_of(sources.begin(), sources.end(), [](AudioSource* s) { return s->isPlaying(); }));
    EXPECT_EQ(w.mixer->voicedCount(), 32);
    EXPECT_GT(rms(w.mix(10), 0), 0.01);
    // The voices of the nearest go to the next in line when they stop.
    for (int i = 0; i < 32; ++i)
        sources[i]->stop();
    w.mix(2);
    // The 32 sources just stopped held all the voices. Of the 168 still playing, the next 32 must
    // take them over within two frames.
    EXPECT_EQ(w.mixer->voicedCount(), 32);
    // The bound is lower than before because the nearest remaining source is now at distance 33
    // instead of 1.
    EXPECT_GT(rms(w.mix(10), 0), 0.001);
    // The shortage lasts through every mixed frame, but is logged only once.
    EXPECT_EQ(log.count("voices; the quietest wait"), 1);
}

} // namespace
} // namespace hh::test
