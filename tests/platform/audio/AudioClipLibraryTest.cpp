// Clip lengths come from the files, each read once; a file that cannot be read is silent.
#include "platform/audio/AudioClipLibrary.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hh::test {
namespace {

const std::filesystem::path kGame = HILLHAUL_ASSETS_DIR;
const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "assets";

struct LengthCase {
    std::filesystem::path assets;
    std::string clip;
    float seconds;
};

TEST(AudioClipLibrary, LengthsAreReadFromWavAndOggFiles) {
    const LengthCase cases[] = {
        {kFixtures, "sounds/tick.wav", 0.25f},    {kFixtures, "sounds/tone.ogg", 0.75f},
        {kGame, "sounds/engine_loop.wav", 2.0f},  {kGame, "sounds/reverse_beeper.wav", 1.0f},
        {kGame, "sounds/horn.ogg", 1.5f},         {kGame, "sounds/air_brake.ogg", 1.1f},
        {kGame, "sounds/ambient_loop.ogg", 8.0f},
    };
    AudioClipLibrary library;
    for (const auto& c : cases)
        EXPECT_NEAR(library.length(c.assets, {c.clip}), c.seconds, 1e-4f) << c.clip;
}

TEST(AudioClipLibrary, EachFileIsReadOnceAndKept) {
    AudioClipLibrary library;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(library.length(kFixtures, {"sounds/tick.wav"}), 0.25f, 1e-4f);
    // The same file named another way is still the same file.
    EXPECT_NEAR(library.length(kFixtures, {"sounds/./tick.wav"}), 0.25f, 1e-4f);
    EXPECT_NEAR(library.length(kFixtures / "sounds" / "..", {"sounds/tick.wav"}), 0.25f, 1e-4f);
    EXPECT_EQ(library.filesRead(), 1);
    EXPECT_NEAR(library.length(kFixtures, {"sounds/tone.ogg"}), 0.75f, 1e-4f);
    EXPECT_EQ(library.filesRead(), 2);
}

TEST(AudioClipLibrary, AnUnreadableClipIsSilentAndLoggedOnceByName) {
    const char* clips[] = {
        "sounds/missing.wav",     // no such file
        "sounds/not-a-sound.wav", // text, not samples
        "sounds",                 // a folder
        "../First.json",          // outside the assets folder: never opened
    };
    LogCapture log;
    AudioClipLibrary library;
    for (const char* clip : clips) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(library.length(kFixtures, {clip}), 0.0f) << clip;
        EXPECT_EQ(log.count(std::string("Sound clip '") + clip + "'"), 1) << clip;
    }
    EXPECT_EQ(log.lines().size(), std::size(clips));
    EXPECT_EQ(library.length(kFixtures, {""}), 0.0f) << "no clip at all is no error";
    EXPECT_EQ(log.lines().size(), std::size(clips));
}

} // namespace
} // namespace hh::test
