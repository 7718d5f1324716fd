// The page's address as the game's options: decoding, repeated and bare parameters, and the
// options a page refuses.
#include "platform/headless/WebArguments.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The translation to arguments does not judge them: an odd value comes through as it stands. In
// the second case "+" turns into a space and "%3A" into a colon, giving one --ui argument with two
// clicks in it.
TEST(WebArguments, EachQueryParameterIsAnOptionDecodedAsAFormsValue) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    // The leading "?" is optional, empty pairs are skipped, "#" ends the query, and "stats="
    // becomes a bare flag. Only the first "=" splits, so "watch=a=b" keeps "a=b", and escapes that
    // aren't two hex digits stay as written. A decoded "--headless" remains the value of --scene
    // and can't become an option.
    const Case cases[] = {
        {"?scene=TestCourse&autodrive&watch=time.scale&watch=scene&ui=120:click:LevelsButton",
         {"--scene=TestCourse", "--autodrive", "--watch=time.scale", "--watch=scene",
          "--ui=120:click:LevelsButton"}},
        {"ui=30:click:A+60%3Aclick%3AB", {"--ui=30:click:A 60:click:B"}},
        {"?stats=&&trace=Truck#top", {"--stats", "--trace=Truck"}},
        {"?watch=a=b&scene=%zz%4", {"--watch=a=b", "--scene=%zz%4"}},
        {"?scene=%2D%2Dheadless", {"--scene=--headless"}},
        {"", {}},
        {"?", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(WebArguments::fromQuery(c.query), c.args);
    }
}

TEST(WebArguments, PageOptionsParseAsTheDesktopsAndStartAtTheFirstSceneWithoutOne) {
    auto page = WebArguments::parse(
        "?scene=TestCourse&autodrive&watch=time.scale&watch=scene&ui=120:click:LevelsButton&"
        "trace=Player&stats",
        "Splash");
    ASSERT_TRUE(page.ok()) << page.error();
    const RunOptions& o = page.value();
    EXPECT_EQ(o.scene, "TestCourse");
    EXPECT_TRUE(o.autodrive);
    EXPECT_TRUE(o.stats);
    EXPECT_FALSE(o.headless);
    // Repeated --watch parameters collect in the order given, whereas a second --scene is refused
    // in the next test.
    EXPECT_EQ(o.watches, (std::vector<std::string>{"time.scale", "scene"}));
    EXPECT_EQ(o.ui, "120:click:LevelsButton");
    EXPECT_EQ(o.trace, "Player");

    // The second argument is the scene used when the query names none; above, "TestCourse" won
    // over it.
    auto plain = WebArguments::parse("", "Splash");
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(plain.value().scene, "Splash");
    EXPECT_FALSE(plain.value().headless);
    EXPECT_TRUE(plain.value().watches.empty());
}

TEST(WebArguments, RefusalsNameTheOption) {
    struct Case {
        const char* query;
        const char* says;
    };
    // The texts are matched as substrings. An empty value counts as none for options that need
    // one, and a flag refuses any value, even "1". For "ui=zz" just the option's prefix is
    // checked, which leaves the wording of the reason free.
    const Case refused[] = {
        {"?headless", "--headless is for the desktop game"},
        {"?scene=Level1&screenshot=x.png", "--screenshot is for the desktop game"},
        {"?frames=60", "--frames is for the desktop game"},
        {"?keys=30:H", "--keys is for the desktop game"},
        {"?dev", "--dev is for the desktop game"}, // players' pages never get the developer keys
        {"?help", "--help is for the desktop game"},
        {"?data-dir=/tmp", "--data-dir: the page keeps its progress in the browser's storage"},
        {"?fbclid=x", "unknown option 'fbclid'"},
        {"?scene=", "--scene needs a value"},
        {"?autodrive=1", "--autodrive takes no value"},
        {"?scene=A&scene=B", "--scene is given more than once"},
        {"?ui=zz", "--ui: "},
        {"?watch=", "--watch needs a value"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.query);
        auto parsed = WebArguments::parse(c.query, "Splash");
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
    }
}

} // namespace
} // namespace hh::test
