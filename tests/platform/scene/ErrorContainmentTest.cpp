// A bad reference or a short list ends one call, is logged once with a count, and the next
// call runs afresh.
#include "platform/core/List.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

struct Careless : Component {
    static constexpr std::string_view kType = "Careless";
    Ref<SceneObject> target;
    List<int> gears;
    int framesReached = 0;
    int afterCalls = 0;
    void onFrame() override {
        ++framesReached;
        target->setActive(false); // never set: throws
        ++framesReached;          // not reached
    }
    void onAfterFrame() override {
        ++afterCalls;
        (void)gears[3];
    }
};

struct Neighbour : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
};

TEST(ErrorContainment, BadAccessEndsOnlyThatCallAndRepeatsCollapse) {
    LogCapture log;
    {
        TestWorld world;
        SceneObject& o = world.scene().createObject("cab");
        auto& c = o.addComponent<Careless>();
        c.gears = {1, 2};
        auto& n = o.addComponent<Neighbour>();
        world.step(240);
        EXPECT_EQ(c.framesReached, 240) << "each frame's call starts afresh";
        EXPECT_EQ(c.afterCalls, 240);
        EXPECT_EQ(n.frames, 240) << "the next component's call still runs";
    }
    const auto& lines = log.lines();
    // Two distinct messages, each written once with its repeat count once the log flushes.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0],
              "Error in Careless on 'cab' (frame): The reference to a SceneObject is empty "
              "(never set, or destroyed)");
    EXPECT_EQ(lines[1],
              "Error in Careless on 'cab' (after frame): Index 3 is out of range for a list of 2");
    EXPECT_NE(lines[2].find("(repeated 239 times)"), std::string::npos);
    EXPECT_NE(lines[3].find("(repeated 239 times)"), std::string::npos);
}

TEST(ErrorContainment, ALineThatStopsRepeatingGetsItsCountAndMayComeAgain) {
    LogCapture log;
    Log& l = Log::instance();
    for (int i = 0; i < 3; ++i) {
        l.write("wheel missing");
        l.endFrame();
    }
    for (std::uint64_t i = 0; i < Log::kRepeatWindowFrames; ++i)
        l.endFrame(); // a whole window of frames without it
    l.write("wheel missing");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"wheel missing", "wheel missing (repeated 2 times)",
                                        "wheel missing"}));
}

} // namespace
} // namespace hh::test
