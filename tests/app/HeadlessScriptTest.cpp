// Headless runs driven by --ui and watched by --watch, run in-process through the app's
// run function, and how the command line reads both.
#include "app/Run.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/headless/UiScript.hpp"
#include "platform/headless/Watch.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/OverlayListener.hpp"
#include "support/LogCapture.hpp"
#include "support/Switchboard.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace hh::test {
namespace {

// Scripts and watches go by `name`, the wiring inside the scene by `id`. Locked, HiddenButton and
// Plain serve steps that must fail. The pointer steps lean on the rectangles: Fog spans x 0 to
// 100, and Volume spans 200 to 400 for values 0 to 10, so a pointer at x sets (x - 200) / 20.
constexpr const char* kScene = R"({"objects": [
  {"id": "board", "name": "Board", "components": [{"type": "Switchboard"}]},
  {"id": "retry", "name": "Retry", "components": [{"type": "Button", "fields": {"onClick": [
    {"target": "board", "component": "Switchboard", "operation": "SetCount", "argument": 5}]}}]},
  {"id": "locked", "name": "Locked", "components": [
    {"type": "Button", "fields": {"interactable": false}}]},
  {"id": "hidden", "name": "HiddenButton", "active": false, "components": [{"type": "Button"}]},
  {"id": "plain", "name": "Plain"},
  {"id": "panel", "name": "Panel", "active": false},
  {"id": "speaker", "name": "Speaker", "components": [{"type": "AudioSource"}]},
  {"id": "fog", "name": "Fog", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
      "offsetMin": [0, 0], "offsetMax": [100, 40]}},
    {"type": "Toggle", "fields": {"onValueChanged": [
      {"target": "board", "component": "Switchboard", "operation": "SetFlag"}]}}]},
  {"id": "volume", "name": "Volume", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
      "offsetMin": [200, 0], "offsetMax": [400, 40]}},
    {"type": "Slider", "fields": {"maxValue": 10, "onValueChanged": [
      {"target": "board", "component": "Switchboard", "operation": "SetLevel"}]}}]}
]})";

/// Runs the scene above headless with `options` (scene, data folder and 0.02 s frames
/// filled in) and returns the exit code; the log goes to `log`.
class HeadlessScript : public ::testing::Test {
protected:
    // The run happens in this process, so the journal and the captured log can be read once it
    // returns. The journal is static and outlives each test, hence the clearing.
    int run(RunOptions options) {
        // The temporary stream closes at the end of this statement, so the scene is whole on disk
        // before the run opens it. The file name gives the scene name `watched` that the watch
        // prints.
        std::ofstream(folder_.path() / "watched.json") << kScene;
        options.headless = true;
        options.sceneFile = folder_.path() / "watched.json";
        options.dataDir = folder_.path() / "data";
        options.frameTime = 0.02f;
        Switchboard::journal.clear();
        return exitStatus(runHeadless(options, withSwitchboard(), HILLHAUL_ASSETS_DIR));
    }
    std::string lines() const { return ::testing::PrintToString(log_.lines()); }
    /// Where `line` is in the log, or -1.
    int at(const std::string& line) const {
        for (std::size_t i = 0; i < log_.lines().size(); ++i)
            if (log_.lines()[i] == line) return static_cast<int>(i);
        return -1;
    }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(HeadlessScript, StepsRunInTheirFrameAfterInputAndWatchesPrintEachChangeOnce) {
    RunOptions o;
    o.frames = 8;
    o.keys = "1:H";
    // Spaces separate the steps, and an argument runs to the end of its step, so `Main:Menu` keeps
    // its colon.
    o.ui = "1:call:Switchboard.Ping 3:click:Retry 5:call:Switchboard.SetLevel:0.25 "
           "6:call:Switchboard.Show:Panel 7:call:Switchboard.SetLabel:Main:Menu";
    o.watches = {"Switchboard.count",
                 "Board/Switchboard.level",
                 "Board/Switchboard.label",
                 "time.scale",
                 "scene",
                 "Speaker/AudioSource.isPlaying",
                 "Ghost/Switchboard.count"};
    ASSERT_EQ(run(o), 0);

    // The first step came after the key was read and before any start call.
    ASSERT_GE(Switchboard::journal.size(), 2u);
    EXPECT_EQ(Switchboard::journal[0], "Ping+H");
    EXPECT_EQ(Switchboard::journal[1], "start");
    EXPECT_NE(std::find(Switchboard::journal.begin(), Switchboard::journal.end(), "Show Panel"),
              Switchboard::journal.end())
        << "an object argument may name a hidden object";

    // Frame 1 prints each watch that can be read, as there is no earlier value to compare with;
    // later a line comes only with a change. The time is the frame number times 0.02 s, so frame 7
    // is at 0.14. Watches are read after the steps, so a step's line stands before the value it
    // changed.
    const std::vector<std::string> inOrder = {
        "ui: 1:call:Switchboard.Ping",
        "frame 1 t=0.02 Switchboard.count = 0",
        "frame 1 t=0.02 Board/Switchboard.level = 0",
        "frame 1 t=0.02 Board/Switchboard.label = \"\"",
        "frame 1 t=0.02 time.scale = 1",
        "frame 1 t=0.02 scene = \"watched\"",
        "frame 1 t=0.02 Speaker/AudioSource.isPlaying = false",
        "watch Ghost/Switchboard.count: there is no active object named 'Ghost'",
        "ui: 3:click:Retry",
        "frame 3 t=0.06 Switchboard.count = 5",
        "frame 5 t=0.10 Board/Switchboard.level = 0.25",
        "frame 7 t=0.14 Board/Switchboard.label = \"Main:Menu\"",
    };
    // `at` gives -1 for a missing line, which is never above `last`, so one comparison catches
    // both a missing line and one out of order. The maximum keeps `last` from falling back after a
    // failure. Other log lines may stand in between.
    int last = -1;
    for (const std::string& line : inOrder) {
        int i = at(line);
        EXPECT_GT(i, last) << "'" << line << "' missing or out of order in " << lines();
        last = std::max(last, i);
    }
    // Two lines: 0 in frame 1 and 5 after the click in frame 3. Ghost's complaint has no ` = ` and
    // so is not counted here.
    EXPECT_EQ(log_.count("Switchboard.count = "), 2) << lines();
    EXPECT_EQ(log_.count("time.scale = "), 1) << lines();
    EXPECT_EQ(log_.count("watch Ghost/"), 1) << lines();
}

TEST_F(HeadlessScript, TogglesAndSlidersTakeClicksSetsAndDragsWithFingersAtOnce) {
    RunOptions o;
    o.frames = 9;
    // The first drag covers 180 pixels in four frames, 60 at a time: x 210, 270, 330 and 390 give
    // 0.5, 3.5, 6.5 and 9.5. The second presses Fog in frame 6 and lets go in frame 7, still on
    // it, which makes a tap while the first finger is dragging.
    o.ui = "1:click:Fog 2:set:Fog:false 3:set:Volume:2.5 4:click:Volume "
           "5-8:drag:210,20>390,20 6-7:drag:50,20>60,20";
    o.watches = {"Board/Switchboard.flag", "Board/Switchboard.level"};
    ASSERT_EQ(run(o), 0);
    // Within a frame the lines follow the order of `o.watches`, flag before level.
    const std::vector<std::string> inOrder = {
        "ui: 1:click:Fog",
        "frame 1 t=0.02 Board/Switchboard.flag = true",
        "frame 1 t=0.02 Board/Switchboard.level = 0",
        "frame 2 t=0.04 Board/Switchboard.flag = false",
        "frame 3 t=0.06 Board/Switchboard.level = 2.5",
        "frame 4 t=0.08 Board/Switchboard.level = 5", // a tap at its middle
        "ui: 5-8:drag:210,20>390,20",
        "frame 5 t=0.10 Board/Switchboard.level = 0.5",
        "frame 6 t=0.12 Board/Switchboard.level = 3.5",
        "frame 7 t=0.14 Board/Switchboard.flag = true", // the second finger's tap
        "frame 7 t=0.14 Board/Switchboard.level = 6.5",
        "frame 8 t=0.16 Board/Switchboard.level = 9.5",
    };
    int last = -1;
    for (const std::string& line : inOrder) {
        int i = at(line);
        EXPECT_GT(i, last) << "'" << line << "' missing or out of order in " << lines();
        last = std::max(last, i);
    }
    // 0, 2.5 and 5 from the first four frames, then four values from the drag. Frame 9 comes after
    // the finger is lifted and adds none.
    EXPECT_EQ(log_.count("Switchboard.level = "), 7) << lines();
}

TEST(UiScriptHold, HoldsAPointerOnTheObjectsMiddleFromItsFirstFrameToItsLast) {
    auto script = UiScript::parse("2-4:hold:Pedal 3-5:hold:Horn 3-4:hold:Ghost");
    ASSERT_TRUE(script.ok()) << script.error();
    TestWorld world(withSwitchboard());
    // Two held buttons that journal their presses and releases; the horn sits over the
    // screen's middle, the pedal in a corner.
    world.load(R"({"objects": [
      {"id": "board", "components": [{"type": "Switchboard"}]},
      {"id": "pedal", "name": "Pedal", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                      "offsetMin": [-150, 0], "offsetMax": [0, 200]}},
        {"type": "HoldButton", "fields": {
          "onDown": [{"target": "board", "component": "Switchboard", "operation": "Rename",
                      "argument": "pedal down"}],
          "onUp": [{"target": "board", "component": "Switchboard", "operation": "Rename",
                    "argument": "pedal up"}]}}]},
      {"id": "horn", "name": "Horn", "components": [
        {"type": "UiRect"},
        {"type": "HoldButton", "fields": {
          "onDown": [{"target": "board", "component": "Switchboard", "operation": "Rename",
                      "argument": "horn down"}],
          "onUp": [{"target": "board", "component": "Switchboard", "operation": "Rename",
                    "argument": "horn up"}]}}]}]})");
    LogCapture log;
    std::vector<std::vector<std::string>> byFrame;
    // Clearing the journal before each step leaves one frame's calls in each entry. Six frames are
    // needed, because the horn's hold ends in frame 5 and its release is heard in frame 6.
    for (int frame = 1; frame <= 6; ++frame) {
        Switchboard::journal.clear();
        world.step();
        byFrame.push_back(Switchboard::journal);
        script.value().run(world.engine()); // its pointers reach the scene in the next frame
    }
    using Calls = std::vector<std::string>;
    // `byFrame` counts from 0, so index 2 is frame 3. The pedal's 2-4 is pressed in frame 2 and
    // heard in 3, let go in frame 4 and heard in 5; the horn's 3-5 runs one frame later. Comparing
    // whole lists also rules out repeated presses during a hold.
    EXPECT_EQ(byFrame[2], Calls{"Rename pedal down"});
    EXPECT_EQ(byFrame[3], Calls{"Rename horn down"});
    EXPECT_EQ(byFrame[4], Calls{"Rename pedal up"});
    EXPECT_EQ(byFrame[5], Calls{"Rename horn up"});
    EXPECT_EQ(log.count("ui: 3-4:hold:Ghost: there is no object named 'Ghost'"), 1)
        << ::testing::PrintToString(log.lines());
}

TEST(UiScriptTilt, SetsTheSensorFromItsFrameOn) {
    auto script = UiScript::parse("2:tilt:0.5,-0.5,0.25");
    ASSERT_TRUE(script.ok()) << script.error();
    TestWorld world;
    world.load(R"({"objects": []})");
    // A copy, so it keeps the reading from before the script ran.
    const Vector3 flat = world.engine().accelerometer().acceleration;
    world.step();
    script.value().run(world.engine());
    EXPECT_EQ(world.engine().accelerometer().acceleration, flat);
    // Frames 2 to 4: the step acts in frame 2 and its reading stays for the two after. Exact
    // comparison works because these values are exact in binary.
    for (int i = 0; i < 3; ++i) {
        world.step();
        script.value().run(world.engine());
        EXPECT_EQ(world.engine().accelerometer().acceleration, (Vector3{0.5f, -0.5f, 0.25f}));
    }
}

TEST_F(HeadlessScript, AStepThatCannotBeCarriedOutSaysWhyAndTheRunGoesOn) {
    // Each pair is a step and the reason the log must give for it: a target that is missing,
    // hidden, of the wrong kind or not interactable, an operation that does not exist (the field
    // `count` is not one), or an argument that is missing, surplus or malformed. `nan` and `inf`
    // are refused although the standard library can parse them as floats.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2:click:Nobody", "there is no object named 'Nobody'"},
        {"2:click:HiddenButton", "'HiddenButton' is hidden"},
        {"2:click:Plain", "'Plain' has no Button"},
        {"2:click:Locked", "the Button on 'Locked' is not interactable"},
        {"2:call:Pauze.Exit", "there is no active Pauze component"},
        {"2:call:Switchboard.Pong", "Switchboard has no operation 'Pong'"},
        {"2:call:Switchboard.count:3", "Switchboard has no operation 'count'"},
        {"2:call:Switchboard.SetCount", "Switchboard.SetCount takes a whole number"},
        {"2:call:Switchboard.SetCount:many",
         "Switchboard.SetCount takes a whole number, not 'many'"},
        {"2:call:Switchboard.SetLevel:nan", "Switchboard.SetLevel takes a float, not 'nan'"},
        {"2:call:Switchboard.SetFlag:yes", "Switchboard.SetFlag takes true or false, not 'yes'"},
        {"2:call:Switchboard.Ping:1", "Switchboard.Ping takes no argument"},
        {"2:call:Switchboard.Show:Ghost",
         "Switchboard.Show takes an object, and there is no object named 'Ghost'"},
        {"2:set:Plain:1", "'Plain' has no Slider or Toggle"},
        {"2:set:Volume:loud", "the Slider on 'Volume' takes a number, not 'loud'"},
        {"2:set:Volume:inf", "the Slider on 'Volume' takes a number, not 'inf'"},
        {"2:set:Fog:1", "the Toggle on 'Fog' takes true or false, not '1'"},
    };
    RunOptions o;
    o.frames = 3;
    // All the steps go into one script and one run, so each also shows that those before it did
    // not stop it. The added space separates them, so no step here may contain one.
    for (auto& [step, why] : cases)
        o.ui += step + " ";
    // Here the operation is found and fails by itself. The step in frame 3 shows that the run
    // outlives that too.
    o.ui += "2:call:Switchboard.Fail 3:call:Switchboard.SetFlag:true";
    o.watches = {"Switchboard.flag"};
    ASSERT_EQ(run(o), 0);
    // The step is part of the text searched for, so `SetCount` and `SetCount:many`, whose reasons
    // begin alike, are not counted for each other.
    for (auto& [step, why] : cases)
        EXPECT_EQ(log_.count("ui: " + step + ": " + why), 1) << lines();
    EXPECT_EQ(log_.count("Error in Switchboard on 'Board' (Switchboard.Fail): the switch is stuck"),
              1)
        << lines();
    EXPECT_EQ(log_.count("frame 3 t=0.06 Switchboard.flag = true"), 1) << lines();
}

TEST(OverlayWatch, ReadsTheTextsTheLastFrameDrew) {
    // One text changes with the frame and one does not, so leftovers of an earlier frame would
    // show in the watch.
    struct Hud : Component, OverlayListener {
        void onOverlay() override {
            Overlay::of(*this).label({0, 0, 100, 20},
                                     "frame " + std::to_string(engine().time().frame));
            Overlay::of(*this).label({0, 20, 100, 20}, "fuel");
        }
    };
    TestWorld world;
    auto watch = Watch::parse("overlay");
    ASSERT_TRUE(watch.ok());
    world.step();
    EXPECT_EQ(watch.value().read(world.engine()).value(), "[]");
    // Added after frame 1, so the two steps below are frames 2 and 3. Had texts piled up, `frame
    // 2` would be listed as well.
    world.scene().createObject("hud").addComponent<Hud>();
    world.step(2);
    EXPECT_EQ(watch.value().read(world.engine()).value(), R"(["frame 3","fuel"])");
}

TEST(AccelerometerWatch, ReadsTheReadingInG) {
    TestWorld world;
    auto watch = Watch::parse("accelerometer");
    ASSERT_TRUE(watch.ok());
    EXPECT_EQ(watch.value().read(world.engine()).value(), "[0, 0, -1]");
    // Negative zero must read as plain 0. The same `watch` is read again, so it follows the sensor
    // and holds no copy from when it was parsed.
    world.engine().accelerometer().acceleration = {-0.0f, -0.5f, 1.5f};
    EXPECT_EQ(watch.value().read(world.engine()).value(), "[0, -0.5, 1.5]");
}

TEST(PrefsWatch, ReadsTheSavedValueByItsKind) {
    TestWorld world;
    PreferenceStore& prefs = world.engine().prefs();
    ASSERT_TRUE(prefs.writeInt("count", 600).ok());
    ASSERT_TRUE(prefs.writeFloat("ratio", 1.5f).ok());
    ASSERT_TRUE(prefs.writeString("name", "H").ok());
    // One pair has to spell out its type, and the braced ones take theirs from it. Saved text
    // reads back in quotes, numbers without.
    for (const auto& [key, value] :
         {std::pair{"count", "600"}, {"ratio", "1.5"}, {"name", "\"H\""}}) {
        auto watch = Watch::parse(std::string("prefs.") + key);
        ASSERT_TRUE(watch.ok());
        EXPECT_EQ(watch.value().read(world.engine()).value(), value) << key;
    }
    // Parsing looks at the form alone, so a key that was never saved is accepted here and becomes
    // an error on reading.
    auto missing = Watch::parse("prefs.none");
    ASSERT_TRUE(missing.ok());
    auto read = missing.value().read(world.engine());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), "nothing is saved under 'none'");
}

TEST(HeadlessScriptOptions, ReadUiAndWatchOrRefuseThemNamingTheBadStep) {
    struct Case {
        std::vector<std::string> args;
        const char* says; ///< "" when accepted
    };
    const std::vector<std::string> run = {"--headless", "--scene", "MainMenu"};
    // Copies the shared options on each call, so no case leaves arguments behind for the next.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = run;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Parsing checks the form of a step, so Pause and Retry need not exist. Frames count from 1,
    // which is why 0 is refused. A tilt of 20 g has the right shape but is out of range and gets
    // the message of a malformed one. Where a good step stands before a bad one, the message names
    // the bad one. The last case goes without `with` and so lacks --headless.
    const Case cases[] = {
        {with({"--ui", "5:click:Retry 9:call:Pause.Exit:MainMenu 9:call:Pause.Retry"}), ""},
        {with({"--watch", "time.scale", "--watch=scene", "--watch", "Pause.x"}), ""},
        {with({"--ui", "Retry"}), "--ui: ui script step 'Retry': expected FRAME:click:NAME"},
        {with({"--ui", "0:click:Retry"}), "ui script step '0:click:Retry': expected FRAME"},
        {with({"--ui", "5:click:A 5:press:Retry"}),
         "ui script step '5:press:Retry': expected click, set, call, drag, hold or tilt"},
        {with({"--ui", "5:tilt:0.2,-0.9,0.1"}), ""},
        {with({"--ui", "5:tilt:0.2,-0.9"}), "a tilt is X,Y,Z in g"},
        {with({"--ui", "5:tilt:20,0,0"}), "a tilt is X,Y,Z in g"},
        {with({"--ui", "5:click:"}), "step '5:click:': a click names an object"},
        {with({"--ui", "5:call:Pause"}), "step '5:call:Pause': a call names Component.Operation"},
        {with({"--ui", "5:call:.Exit"}), "a call names Component.Operation"},
        {with({"--ui", "5:call:Pause.:x"}), "a call names Component.Operation"},
        {with({"--ui", "5:set:Volume 6:set:Volume:1"}), "a set names an object and a value"},
        {with({"--ui", "5:drag:1,2>3,4"}), "a drag or a hold takes a range of frames, FROM-TO"},
        {with({"--ui", "5:hold:Pedal"}), "a drag or a hold takes a range of frames, FROM-TO"},
        {with({"--ui", "5-6:click:A"}), "only a drag or a hold takes a range of frames"},
        {with({"--ui", "5-6:hold:"}), "a hold names an object"},
        {with({"--ui", "6-5:hold:Pedal"}), "a hold ends after it starts"},
        {with({"--ui", "6-5:drag:1,2>3,4"}), "a drag ends after it starts"},
        {with({"--ui", "5-6:drag:1,2"}), "a drag goes X,Y>X,Y in screen pixels"},
        {with({"--ui", "5-6:drag:1,nan>3,4"}), "a drag goes X,Y>X,Y in screen pixels"},
        {with({"--ui", "5-x:drag:1,2>3,4"}), "expected FRAME:click:NAME"},
        {with({"--ui", "1:click:A", "--ui", "2:click:B"}), "--ui is given more than once"},
        {with({"--watch", "speed"}), "--watch 'speed': expected OBJECT/Component.field"},
        {with({"--watch", "/Pause.x"}), "--watch '/Pause.x': expected"},
        {with({"--watch", "Truck/Pause"}), "--watch 'Truck/Pause': expected"},
        {with({"--watch", "Pause."}), "--watch 'Pause.': expected"},
        {{"--watch", "scene"}, "these options go with --headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto parsed = RunOptions::parse(c.args);
        if (std::string(c.says).empty()) {
            EXPECT_TRUE(parsed.ok()) << parsed.error();
        } else {
            // Asserted, because a parse that succeeded has no error to read. A failure here
            // returns from the test, so the cases after it are not tried.
            ASSERT_FALSE(parsed.ok());
            EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
        }
    }
    // Unlike --ui, --watch may be repeated, and the order given is kept; it is also the order of
    // the lines within a frame.
    auto parsed = RunOptions::parse(with({"--watch", "a.b", "--watch", "C/d.e"}));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().watches, (std::vector<std::string>{"a.b", "C/d.e"}));
}

} // namespace
} // namespace hh::test
