// The decoder the browser build reads its sounds with, held against libsndfile's reading of
// the game's own sounds and against small WAVE files of every encoding it takes.
#include "platform/audio/decode/SoundDecoding.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace hh {
namespace {

// Checks one decoder in two ways. Every entry of the game's sound folder is read by both
// decodeSoundFile() and libsndfile's readSoundFile(): WAVE files must agree sample for sample, the
// others within a small error. Then wave() and floats() build tiny files in memory, whose bytes go
// to decodeSound() to pin down exact sample values, the handling of cut-off data and the refusals.
// Those cases need no assets, apart from the last refusal, which is given this folder itself.
std::filesystem::path sounds() {
    return std::filesystem::path(HILLHAUL_ASSETS_DIR) / "sounds";
}

TEST(SoundDecoding, ReadsTheGameSoundsAsLibsndfileDoes) {
    int files = 0;
    // Goes by what is in the folder, so a newly added sound is compared without touching the test.
    for (const auto& entry : std::filesystem::directory_iterator(sounds())) {
        SCOPED_TRACE(entry.path().filename().string());
        auto ours = decodeSoundFile(entry.path());
        auto theirs = readSoundFile(entry.path());
        ASSERT_TRUE(theirs) << theirs.error();
        ASSERT_TRUE(ours) << ours.error();
        EXPECT_EQ(ours->channels, theirs->channels);
        EXPECT_EQ(ours->sampleRate, theirs->sampleRate);
        const std::vector<std::int16_t>& a = ours->samples;
        const std::vector<std::int16_t>& b = theirs->samples;
        if (entry.path().extension() == ".wav") {
            EXPECT_EQ(a, b);
        } else {
            // Two Vorbis decoders: the same length, the same waveform within rounding.
            ASSERT_NEAR(static_cast<double>(a.size()), static_cast<double>(b.size()), 2048);
            // Compares the energy of the difference with that of the reference. The limit of 1e-4
            // is about 1 percent in amplitude, or 40 dB below the signal.
            double error = 0, power = 0;
            // The lengths may differ slightly, so only the part both decoders produced is
            // compared.
            const std::size_t n = std::min(a.size(), b.size());
            for (std::size_t i = 0; i < n; ++i) {
                error += std::pow(a[i] - b[i], 2);
                power += std::pow(b[i], 2);
            }
            EXPECT_LT(error, power * 1e-4);
        }
        ++files;
    }
    // Keeps an almost empty folder from passing with nothing compared.
    EXPECT_GE(files, 2);
}

/// A RIFF WAVE file of one format chunk and one data chunk.
std::vector<std::uint8_t> wave(int format, int channels, int rate, int bits,
                               std::vector<std::uint8_t> data, bool withFormat = true) {
    std::vector<std::uint8_t> out;
    // Writes the low byte first, as WAVE numbers are stored: put(0x1234, 2) gives 0x34, 0x12.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The overall size is left at 0, so the cases that decode also show that the reader does not
    // depend on it.
    put(0, 4);
    tag("WAVE");
    tag("LIST"); // a chunk the reader passes over, odd-sized
    // The chunk says 3 bytes but 4 follow, because RIFF pads chunks to an even length. A reader
    // that skipped only 3 would look for the next tag one byte too early.
    put(3, 4);
    put(0, 4);
    if (withFormat) {
        tag("fmt ");
        put(16, 4);
        put(format, 2);
        put(channels, 2);
        put(rate, 4);
        // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
        put(rate * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
    }
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Copies the floats in the machine's own byte order, which is WAVE's order on a little-endian
// machine.
std::vector<std::uint8_t> floats(std::vector<float> v) {
    std::vector<std::uint8_t> out(v.size() * 4);
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

TEST(SoundDecoding, WaveEncodings) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> expected;
        int channels;
    };
    // Each encoding ends up as 16-bit samples. Unsigned 8-bit is centred on 0x80 and scaled by
    // 256, so 0xff gives 127 * 256 = 32512. 24-bit drops its lowest byte, so aa 34 12 becomes
    // 0x1234. Floats are clipped to -1..1 and scaled by 32767, which is why -2 gives -32767 and
    // not -32768.
    const std::vector<Case> cases = {
        {"16-bit stereo",
         wave(1, 2, 8000, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x7f}),
         {1, -1, -32768, 32767},
         2},
        {"8-bit unsigned", wave(1, 1, 8000, 8, {0x80, 0x00, 0xff}), {0, -32768, 32512}, 1},
        {"24-bit keeps the top bits",
         wave(1, 1, 8000, 24, {0xaa, 0x34, 0x12, 0x00, 0x00, 0x80}),
         {0x1234, -32768},
         1},
        {"float clipped",
         wave(3, 1, 8000, 32, floats({0.5f, -2.0f, 2.0f})),
         {16384, -32767, 32767},
         1},
        {"a cut-off data chunk keeps its whole frames",
         [] {
             auto f = wave(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
             // Leaves 5 of the 8 data bytes while the header still promises 8. A stereo frame
             // takes 4, so one frame remains and the odd byte is dropped.
             f.resize(f.size() - 3);
             return f;
         }(),
         {1, 2},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decodeSound(c.file);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->samples, c.expected);
        EXPECT_EQ(decoded->channels, c.channels);
        EXPECT_EQ(decoded->sampleRate, 8000);
    }
}

TEST(SoundDecoding, RefusesWhatItCannotRead) {
    // Each input fails at a different point: no bytes, an unknown signature, a missing or
    // impossible format, an unsupported encoding, and a stream that starts with the Ogg signature
    // but holds no usable audio.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"not a sound", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"no format chunk", wave(1, 1, 8000, 16, {0, 0}, false)},
        {"no channels", wave(1, 0, 8000, 16, {0, 0})},
        {"an encoding it does not take", wave(2, 1, 8000, 4, {0, 0})},
        {"a broken Vorbis stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        // A refusal has to come back as a false result; an exception would fail the test too.
        EXPECT_FALSE(decodeSound(file));
    }
    EXPECT_FALSE(decodeSoundFile(sounds())); // a folder is refused unopened
}

} // namespace
} // namespace hh
