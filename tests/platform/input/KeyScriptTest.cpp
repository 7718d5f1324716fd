// Scripted input: key presses and tilts by frame, read once a frame by the engine.
#include "platform/input/KeyScript.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/input/Keyboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(KeyScriptTilt, HoldsFromItsFrameUntilTheNextAndTheKeysStillWork) {
    // The entries are not in frame order: the tilt for frame 9 stands before the second one for
    // frame 5, and parse must still take them.
    auto script = KeyScript::parse("5:tilt:0.5,-0.8,0 2-3:Up 9:tilt:0,0,-1 5:tilt:-1,0.25,0");
    ASSERT_TRUE(script.ok()) << script.error();
    // The script is moved out of the result, so this has to come after the assertion that parsing
    // succeeded.
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                    std::make_unique<KeyScript>(std::move(script.value())));
    struct Seen {
        Vector3 tilt;
        bool up;
    };
    std::vector<Seen> seen;
    for (int f = 1; f <= 10; ++f) {
        world.step();
        // The values are copied after each step because the next step may change the engine's
        // devices. Step number f shows what the script sets for frame f.
        seen.push_back(
            {world.engine().accelerometer().acceleration, world.engine().keyboard().held(Key::Up)});
    }
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Seen& s = seen[static_cast<std::size_t>(f - 1)];
        // Of two tilts for frame 5, the later one in the script holds.
        Vector3 want = f < 5   ? Vector3{0, 0, -1}
                       : f < 9 ? Vector3{-1, 0.25f, 0}
                               : Vector3{0, 0, -1};
        // Exact comparison works here because -1, 0 and 0.25 have exact float values.
        EXPECT_EQ(s.tilt.x, want.x);
        EXPECT_EQ(s.tilt.y, want.y);
        EXPECT_EQ(s.tilt.z, want.z);
        // Both ends of the range 2-3 count, and the tilts around it do not disturb the key.
        EXPECT_EQ(s.up, f == 2 || f == 3);
    }
}

TEST(KeyScriptTilt, RefusesAnEntryThatIsNotATiltOfThreeNumbers) {
    struct Case {
        const char* script;
        const char* says;
    };
    // 1e30 still fits a float, so it is refused for its size and not as unreadable. A tilt takes a
    // single frame, so 2-4 fails although keys accept ranges. Names are case-sensitive: "Tilt" is
    // looked up as a key.
    const Case cases[] = {
        {"5:tilt:0,0", "a tilt is X,Y,Z in g"},
        {"5:tilt:0,0,0,0", "a tilt is X,Y,Z in g"},
        {"5:tilt:0,a,0", "a tilt is X,Y,Z in g"},
        {"5:tilt:0,,0", "a tilt is X,Y,Z in g"},
        {"5:tilt:nan,0,0", "a tilt is X,Y,Z in g"},
        {"5:tilt:0,0,1e30", "a tilt is X,Y,Z in g"},
        {"5:tilt:", "a tilt is X,Y,Z in g"},
        {"0:tilt:0,0,-1", "the frame must be a whole number from 1"},
        {"2-4:tilt:0,0,-1", "the frame must be a whole number from 1"},
        {"5:Tilt:0,0,-1", "unknown key name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto script = KeyScript::parse(c.script);
        ASSERT_FALSE(script.ok());
        // The message has to quote the whole entry, so that it can be found in a long script.
        EXPECT_NE(script.error().find("key script entry '" + std::string(c.script) + "'"),
                  std::string::npos)
            << script.error();
        EXPECT_NE(script.error().find(c.says), std::string::npos) << script.error();
    }
}

TEST(KeyScriptApplication, RefusesAFocusOrCloseEntryItCannotPlace) {
    // As with tilts, a close takes one frame and no range, and a capital letter turns the word
    // into an unknown key name.
    const std::pair<const char*, const char*> cases[] = {
        {"5:focus:maybe", "the focus goes off or on"},
        {"5:focus:", "the focus goes off or on"},
        {"0:focus:off", "the frame must be a whole number from 1"},
        {"5-9:close", "the frame must be a whole number from 1"},
        {"5:Close", "unknown key name"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        auto script = KeyScript::parse(text);
        ASSERT_FALSE(script.ok());
        EXPECT_NE(script.error().find(says), std::string::npos) << script.error();
    }
}

} // namespace
} // namespace hh::test
