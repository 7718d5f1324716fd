// The command line's usage text against what the parser takes, and the attract demo's
// options.
#include "platform/headless/RunOptions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace hh::test {
namespace {

// The comparison runs both ways: a name the parser takes must appear in the text, and an option
// the text shows must be in the parser's list. Changing one side alone fails here.
TEST(Usage, NamesEveryOptionTheParserTakesAndNoOther) {
    const std::string usage = kUsage;
    const auto names = RunOptions::optionNames();
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        // The trailing group wants a character that can't continue an option name, or the end of
        // the text. Without it "--screenshot" would be found inside "--screenshot-every" and pass
        // undocumented.
        EXPECT_TRUE(std::regex_search(usage, std::regex(std::string(name) + "([^a-z-]|$)")));
    }
    // And every option the text shows is one the parser knows.
    const std::regex option("--[a-z][a-z-]*");
    // The iterator keeps pointers to the text and the pattern, so both are named locals that
    // outlive the loop.
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        const std::string shown = it->str();
        // These two may stand in the text without being in optionNames().
        if (shown == "--help" || shown == "--opt") continue;
        EXPECT_NE(std::find(names.begin(), names.end(), shown), names.end()) << shown;
    }
    for (const char* prefs : {"prefs list", "get KEY", "set KEY int|float|string VALUE", "erase",
                              "prefs] --help", "Exit codes"})
        EXPECT_NE(usage.find(prefs), std::string::npos) << prefs;
}

TEST(AttractOptions, TheDemoIsAHeadlessAutodriveRunThatTakesNoScriptsOfItsOwn) {
    auto demo = RunOptions::parse({"--attract", "shots"});
    ASSERT_TRUE(demo.ok()) << demo.error();
    EXPECT_EQ(demo.value().attractDir, "shots");
    EXPECT_TRUE(demo.value().headless);
    EXPECT_TRUE(demo.value().autodrive);
    // Without --frames the length is the sum of the two constants; an explicit 90, as below,
    // replaces the whole sum rather than one part of it.
    EXPECT_EQ(demo.value().frames, RunOptions::kAutodriveFrames + RunOptions::kAttractMenuFrames);
    auto shorter = RunOptions::parse({"--attract=shots", "--frames", "90", "--size", "320x180"});
    ASSERT_TRUE(shorter.ok()) << shorter.error();
    EXPECT_EQ(shorter.value().frames, 90);

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Apart from the first case a directory "d" is given, so the refusal comes from the extra
    // option and not from --attract lacking its value. Even --autodrive is refused, though the
    // demo turns it on itself.
    const Case refused[] = {
        {{"--attract"}, "--attract needs a value"},
        {{"--attract", "d", "--ui", "5:click:PlayButton"}, "it takes no --ui"},
        {{"--attract", "d", "--keys", "5:H"}, "it takes no --keys"},
        {{"--attract", "d", "--autodrive"}, "it takes no --autodrive"},
        {{"--attract", "d", "--scene", "Level1"}, "it takes no --scene"},
        {{"--attract", "d", "--screenshot", "x.png"}, "it takes no --screenshot"},
        {{"--attract", "d", "--screenshot-every", "5", "e"}, "takes no --screenshot-every"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto parsed = RunOptions::parse(c.args);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
    }
}

} // namespace
} // namespace hh::test
