// The hillhaul program from outside: exit codes, messages and headless runs.
#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace hh::test {
namespace {

const std::string kData = HILLHAUL_TEST_DATA_DIR;

// `args` goes through a shell, which is why quotes and redirections work in the tests below;
// `says` may stand anywhere in the output.
struct CliCase {
    const char* args;
    int code;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CliCase.
// A failing case is then shown as its command line instead of raw bytes.
void PrintTo(const CliCase& c, std::ostream* os) {
    *os << "hillhaul " << c.args;
}

class CommandLine : public ::testing::TestWithParam<CliCase> {};

// Each case gets a data folder of its own, so what one run saves cannot change the next.
TEST_P(CommandLine, ExitsWithItsCodeAndSaysWhy) {
    TempFolder data;
    ProgramRun r = hillhaul(GetParam().args, data.path().string());
    EXPECT_EQ(r.code, GetParam().code) << r.output;
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

// The codes here are 0 for a run that finished, 2 for a refused command line and 3 for a scene
// that cannot be loaded. The data folder is a macro so that it joins the literals around it:
// CliCase holds bare pointers, and the text of a temporary string would be gone before the test
// read it. Numbers must be whole and in range, so `10x` and 99999999999, too big for 32 bits, are
// refused like -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CliCase{"--scene MainMenu --size 640x360", 0,
                "running the start scene 'MainMenu' headless for 60 frames"},
        CliCase{"--headless --scene MainMenu --frames 5", 0, ""},
        CliCase{"--bogus", 2, "unknown argument '--bogus'"},
        CliCase{"--headless", 2, "--headless needs --scene"},
        CliCase{"--headless --scene MainMenu --frames -4", 2, "--frames takes a whole number"},
        CliCase{"--headless --scene MainMenu --frame-time 0", 2, "--frame-time takes seconds"},
        CliCase{"--headless --scene MainMenu --keys 30:Hyper", 2, "unknown key name"},
        CliCase{"--scene MainMenu --frames 5", 2, "these options go with --headless: --frames"},
        CliCase{"--headless --scene MainMenu --screenshot-every 0 shots", 2,
                "--screenshot-every takes a whole number of frames from 1, not '0'"},
        CliCase{"prefs frobnicate", 2, "usage"},
        CliCase{"--headless --scene MainMenu --bogus 1", 2, "unknown argument '--bogus'"},
        CliCase{"prefs list --bogus", 2, "unknown argument '--bogus'"},
        CliCase{"--headless --scene MainMenu extra", 2, "unknown argument 'extra'"},
        CliCase{"--headless=yes --scene MainMenu", 2, "--headless takes no value"},
        CliCase{"--headless --scene MainMenu --scene=MainMenu", 2,
                "--scene is given more than once"},
        CliCase{"--headless --scene MainMenu --frames 5 --frames 6", 2,
                "--frames is given more than once"},
        CliCase{"--headless --headless --scene MainMenu", 2, "--headless is given more than once"},
        CliCase{"prefs list --data-dir /tmp --data-dir=/tmp", 2,
                "--data-dir is given more than once"},
        CliCase{"--headless --scene MainMenu --frames 10x", 2, "--frames takes a whole number"},
        CliCase{"--headless --scene MainMenu --frames -1", 2, "--frames takes a whole number"},
        CliCase{"--headless --scene MainMenu --frames 99999999999", 2,
                "--frames takes a whole number"},
        CliCase{"--headless --scene MainMenu --frame-time nan", 2, "--frame-time takes seconds"},
        CliCase{"--headless --scene MainMenu --frame-time 0.5s", 2, "--frame-time takes seconds"},
        CliCase{"--headless --scene", 2, "--scene needs a value"},
        CliCase{"--headless --scene --frames 5", 2, "--scene needs a value"},
        CliCase{"--headless --scene Nowhere", 3, "No scene named 'Nowhere'"},
        CliCase{"--headless --scene ../scenes/MainMenu", 3, "No scene named"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/syntax.json", 3,
                "syntax.json: syntax error at line 3"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/unknown-field.json", 3,
                "unknown field 'startingScor'"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/missing-ref.json", 3,
                "unknown component type 'Linked'"},
        CliCase{"--headless --scene-file /dev/zero", 3, "/dev/zero: is not a regular file"},
        CliCase{"--headless --scene MainMenu --keys 5:tilt:0,0", 2, "a tilt is X,Y,Z in g"},
        CliCase{"--headless --scene MainMenu --ui 5:tap:Play", 2,
                "--ui: ui script step '5:tap:Play': expected click, set, call, drag, hold or tilt"},
        CliCase{"--headless --scene MainMenu --watch speed", 2, "--watch 'speed': expected"},
        CliCase{"--headless --scene MainMenu --record drive.mp3", 2,
                "--record writes .ogg, .flac or .wav, not 'drive.mp3'"},
        CliCase{"--headless --scene MainMenu --frames 2 --keys 1:tilt:0,-1,0 --watch time.scale "
                "--watch scene --ui 1:click:Nothing",
                0, "frame 1 t=0.02 scene = \"MainMenu\""}));

TEST(CommandLineRun, HelpPrintsTheUsageOnStandardOutputAndExits0) {
    struct Case {
        const char* args;
        const char* usage;
    };
    const Case cases[] = {
        {"--help", "usage: hillhaul "},
        {"-h", "usage: hillhaul "},
        {"--headless --scene MainMenu --help", "usage: hillhaul "},
        {"prefs --help", "usage: hillhaul prefs"},
        {"prefs -h", "usage: hillhaul prefs"},
    };
    TempFolder data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Standard error goes nowhere: the usage must be on standard output.
        const ProgramRun r = hillhaul(std::string(c.args) + " 2>/dev/null", data.path().string());
        EXPECT_EQ(r.code, 0);
        // `rfind` from position 0 can match only at the start, so the usage must be the first
        // thing printed.
        EXPECT_EQ(r.output.rfind(c.usage, 0), 0u) << r.output;
    }
}

// `data` is the helper's folder and `chosen` the one on the command line. The defaults must turn
// up in `chosen` and leave `data` empty, which shows that the option replaces the helper's
// setting.
TEST(CommandLineRun, EveryOptionTakesItsValueWithAnEqualsSignToo) {
    TempFolder data;
    TempFolder chosen;
    const std::string dir = chosen.path().string();
    ProgramRun r =
        hillhaul("--headless --scene=MainMenu --frames=3 --frame-time=0.02 --data-dir=" + dir,
                 data.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(hillhaul("prefs list --data-dir=" + dir, data.path().string())
                  .output.find("Coins\tint\t1400\n"),
              std::string::npos)
        << "the first-run defaults went into the folder given";
    EXPECT_EQ(hillhaul("prefs list", data.path().string()).output, "");
}

// The three runs share one folder and build on each other: the first leaves 1400 coins, the second
// starts from them and the third deletes what the second saved, so their order matters.
TEST(CommandLineRun, TheDeveloperKeysWorkOnlyWithDevAndTheStoreKeepsWhatTheyDo) {
    TempFolder data;
    std::string dir = data.path().string();
    // Had H worked without --dev, it would have emptied the store in frame 30 and the list below
    // would lack its coins.
    ProgramRun r = hillhaul("--headless --scene MainMenu --frames 40 --keys '10:E 20:E 30:H'", dir);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("deleted every saved key"), std::string::npos) << r.output;
    ProgramRun list = hillhaul("prefs list", dir);
    EXPECT_NE(list.output.find("Coins\tint\t1400\n"), std::string::npos)
        << "a player's run: neither key does anything\n"
        << list.output;

    r = hillhaul("--headless --dev --scene MainMenu --frames 40 --keys '10:E 20:E'", dir);
    ASSERT_EQ(r.code, 0) << r.output;
    list = hillhaul("prefs list", dir);
    // 1400 from the first run and 28000 from two presses of E.
    EXPECT_NE(list.output.find("Coins\tint\t29400\n"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("ViewDistance\tfloat\t430\n"), std::string::npos) << list.output;

    r = hillhaul("--headless --dev --scene MainMenu --frames 10 --keys 5:H", dir);
    EXPECT_NE(r.output.find("deleted every saved key"), std::string::npos) << r.output;
    // Frames 6 to 10 ran after the H in frame 5, and still no defaults were written back.
    EXPECT_EQ(hillhaul("prefs list", dir).output, "");
}

TEST(CommandLineRun, RecordWritesTheMixAtTheSavedMasterVolume) {
    TempFolder data;
    std::string dir = data.path().string();
    std::string file = (data.path() / "drive.wav").string();
    // Records 90 frames and returns the root mean square of the samples, which is 0 only for pure
    // silence. Each call overwrites the same file; what changes between calls is the volume saved
    // in `dir`.
    auto recordedLevel = [&] {
        ProgramRun r =
            hillhaul("--headless --scene TestCourse --autodrive --frames 90 --record " + file, dir);
        EXPECT_EQ(r.code, 0) << r.output;
        auto sound = readSoundFile(file);
        EXPECT_TRUE(sound.ok());
        // An ASSERT returns no value and so cannot be used in a lambda that returns a double. -1
        // stands for a failed read: no recording has that level, and it fails both comparisons
        // below.
        if (!sound) return -1.0;
        EXPECT_EQ(sound.value().channels, 2);
        // 90 x 800 x 2 is 144000 values. 800 at 48 kHz last a sixtieth of a second, the frame
        // length when --frame-time is not given.
        EXPECT_EQ(sound.value().samples.size(), 90u * 800 * 2) << "800 frames a frame at 48 kHz";
        // A double, because the square of a loud 16-bit sample is near 2^30 and a few of them
        // would overflow an int.
        double sum = 0;
        for (std::int16_t v : sound.value().samples)
            sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(sound.value().samples.size()));
    };
    EXPECT_GT(recordedLevel(), 100) << "the engine is heard";
    ASSERT_EQ(hillhaul("prefs set hhMasterVolume float 0", dir).code, 0);
    EXPECT_EQ(recordedLevel(), 0) << "master volume 0 is silence";
}

} // namespace
} // namespace hh::test
