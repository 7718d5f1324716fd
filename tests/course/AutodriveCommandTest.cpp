// `hillhaul --headless --autodrive` from outside: what it refuses and its closing line.
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hh::test {
namespace {

// Runs the hillhaul program through hillhaul(), each time on a temporary data folder, and judges
// it by its exit code, its printed text and the prefs it leaves behind. The first test goes
// through a table of argument strings, each with the code and the piece of output it must give.
// The second writes prefs, drives the course and reads the prefs back, so those calls have to
// share one folder, while each truck gets a new one so that no coins or progress carry over.
TEST(AutodriveCommand, RefusesWhatDoesNotGoWithItAndEndsWithOneResultLine) {
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    // The last row also fixes the clock: 30 frames reported as 0.50 s means 60 frames to the
    // second.
    const Case cases[] = {
        {"--headless --scene TestCourse --autodrive --keys 10:H", 2,
         "give --keys or --autodrive, not both"},
        {"--autodrive", 2, "these options go with --headless"},
        {"--headless --scene TestCourse --autodrive=yes", 2, "--autodrive takes no value"},
        // No level run in the main menu: the time it ran, and nothing else to say.
        {"--headless --scene MainMenu --autodrive --frames 30", 0,
         "result: unfinished time 0.50 coins 0 fuel 0\n"},
    };
    TempFolder data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = hillhaul(c.args, data.path().string());
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

/// The number after `word` in `text` ("coins 5250" gives 5250), or -1.
double numberAfter(const std::string& text, const std::string& word) {
    // The first match counts. A word with no number behind it makes std::stod throw, which fails
    // the test rather than giving -1.
    std::size_t at = text.find(word);
    return at == std::string::npos ? -1 : std::stod(text.substr(at + word.size()));
}

TEST(AutodriveCommand, FinishesTheCourseWithEveryTruckAndTheStoreKeepsCoinsAndProgress) {
    for (int truck : {0, 1, 2}) {
        SCOPED_TRACE(truck);
        TempFolder data;
        const std::string dir = data.path().string();
        // The level numbers must be stored before the drive, since the First1, Minutes1 and
        // Seconds1 entries checked below belong to level 1.
        for (const char* key : {"LevelID", "CurrentLevelID"})
            ASSERT_EQ(hillhaul(std::string("prefs set ") + key + " int 1", dir).code, 0);
        ASSERT_EQ(hillhaul("prefs set TruckID int " + std::to_string(truck), dir).code, 0);

        ProgramRun r = hillhaul("--headless --scene TestCourse --autodrive", dir);
        ASSERT_EQ(r.code, 0) << r.output;
        // Searching from the end finds the last result, and the substring runs on to the end of
        // the output.
        std::size_t result = r.output.rfind("result: ");
        ASSERT_NE(result, std::string::npos) << r.output;
        const std::string line = r.output.substr(result);
        // With position 0, rfind can match only at the very start, so this is a prefix test.
        EXPECT_EQ(line.rfind("result: finished time ", 0), 0u) << line;
        EXPECT_EQ(line.back(), '\n');
        double seconds = numberAfter(line, "time "), coins = numberAfter(line, "coins ");
        EXPECT_GT(seconds, 45);
        EXPECT_LT(seconds, 120);
        EXPECT_GE(coins, 4300 + 7 * 100) << "the finish and every coin on the road";
        EXPECT_GT(numberAfter(line, "fuel "), 0);

        const std::string list = hillhaul("prefs list", dir).output;
        EXPECT_NE(list.find("Coins\tint\t" + std::to_string(static_cast<int>(coins)) + "\n"),
                  std::string::npos)
            << list;
        for (const char* saved :
             {"LevelCleared\tint\t1\n", "LevelClearedCount\tint\t1\n", "First1\tint\t3\n"})
            EXPECT_NE(list.find(saved), std::string::npos) << saved << " in\n" << list;
        // A run of 75.4 s has to be stored as 1 minute and 15 seconds, which gives 75. If both
        // entries were absent the sum would be -61, which no run time equals.
        EXPECT_EQ(numberAfter(list, "Minutes1\tfloat\t") * 60 +
                      numberAfter(list, "Seconds1\tfloat\t"),
                  std::floor(seconds))
            << "the best time is this run's";
    }
}

} // namespace
} // namespace hh::test
