// The controls of the settings menu: a key bound there is saved and drives the truck, after a
// restart too; the sensitivities are saved and steer; bad saved controls fall back, logged.
#include "driving/ControlSettings.hpp"
#include "driving/InputSystem.hpp"
#include "driving/SavedControls.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace hh::test {
namespace {

using A = DrivingAction;

/// A game on a progress file of its own, started as the game starts (the saved controls
/// given to the engine).
struct Game {
    // With no key script the engine gets no input backend, and the test sets keys on the keyboard
    // itself. The store is a file in the given folder, so two games built one after the other on
    // the same folder share what was saved.
    explicit Game(const TempFolder& folder, std::string_view keys = "")
        : world(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                keys.empty() ? nullptr
                             : std::make_unique<KeyScript>(KeyScript::parse(keys).value()),
                std::make_unique<PreferenceStore>(
                    PreferenceStore::openFile(folder.path() / "progress.db"))) {
        // This has to come before the first scene is loaded: the restart test reads the bound keys
        // from the engine straight after construction.
        useSavedControls(world.engine());
    }
    /// The main menu with the settings' controls panel open.
    ControlSettings& openControls() {
        EXPECT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
        world.step(2);
        objectNamed(world.scene(), "SettingsMenu").setActive(true);
        objectNamed(world.scene(), "ControlSettings").setActive(true);
        // This is the third frame of a new game. Scripted keys count on it: "4:C" must fall in the
        // first frame after the panel is open.
        world.step(1);
        // The reference belongs to the menu scene that was just loaded, so after another scene
        // load the panel has to be fetched again.
        return *world.scene().findComponent<ControlSettings>();
    }
    /// Level 1 with the steering wheel's scheme, its truck found by the input system.
    InputSystem& drive() {
        EXPECT_TRUE(world.engine().loadSceneNow("Level1").ok());
        world.step(3);
        return *world.scene().findComponent<InputSystem>();
    }
    TestWorld world;
};

TEST(ControlSettings, AKeyBoundInTheMenuIsSavedAndDrivesTheTruckAfterARestart) {
    TempFolder folder;
    {
        Game game(folder, "4:C"); // the camera's key: the camera takes the throttle's Up
        ControlSettings& menu = game.openControls();
        ASSERT_EQ(game.world.engine().time().frame, 3u);
        // The prompt changes within this call, before a frame runs. The key itself is taken in the
        // next step, frame 4, when the script presses C.
        menu.ListenForKey(static_cast<int>(A::Throttle));
        EXPECT_EQ(objectNamed(game.world.scene(), "KeyPrompt").component<Label>()->text,
                  "Press a key for Throttle");
        game.world.step(1);
        EXPECT_FALSE(menu.listening());
        // Throttle had Up and W, Camera had C. Binding C replaces both throttle keys, and the
        // camera gets Up, the first of them, so it is not left without a key. W ends up with
        // neither action.
        EXPECT_EQ(game.world.prefs().readString("hhKeyThrottle"), "C");
        EXPECT_EQ(game.world.prefs().readString("hhKeyCamera"), "Up");
        EXPECT_EQ(objectNamed(game.world.scene(), "ThrottleKey").component<Label>()->text, "C");
        EXPECT_EQ(objectNamed(game.world.scene(), "CameraKey").component<Label>()->text, "Up");
        EXPECT_EQ(objectNamed(game.world.scene(), "KeyPrompt").component<Label>()->text,
                  "Throttle: C; Camera: Up");
    }
    // The first game was destroyed at the end of its block, so this one opens progress.db afresh
    // and can know of the binding from the file alone.
    Game game(folder);
    EXPECT_EQ(game.world.engine().drivingKeys().keys(A::Throttle), std::vector<Key>{Key::C});
    InputSystem& input = game.drive();
    game.world.engine().keyboard().setDown(Key::W, true);
    game.world.step(10);
    EXPECT_EQ(input.motor(), 0) << "W throttles no more";
    // W is let go before C goes down, so that a motor of 1 can come from C alone.
    game.world.engine().keyboard().setDown(Key::W, false);
    game.world.engine().keyboard().setDown(Key::C, true);
    game.world.step(10);
    EXPECT_EQ(input.motor(), 1) << "C does";

    // Closed while it waits, the panel binds nothing.
    ControlSettings& menu = game.openControls();
    menu.ListenForKey(static_cast<int>(A::Horn));
    // No frame runs between this and the check: hiding the panel must itself end the wait.
    objectNamed(game.world.scene(), "ControlSettings").setActive(false);
    EXPECT_FALSE(menu.listening());
    {
        LogCapture log;
        // 9 is one past the last action. The call must refuse it with a single log line and not
        // start listening. The capture sits in its own block so that it holds this call's lines
        // and no others.
        menu.ListenForKey(9);
        EXPECT_FALSE(menu.listening());
        EXPECT_EQ(log.count("controls: no driving action 9 to bind (0 to 8)"), 1) << log.text();
    }

    menu.ResetKeys();
    // Resetting writes the default keys out by name, separated by a space, and the engine's live
    // keys change in the same call.
    EXPECT_EQ(game.world.prefs().readString("hhKeyThrottle"), "Up W");
    EXPECT_EQ(game.world.engine().drivingKeys(), DrivingKeys());
}

TEST(ControlSettings, TheSensitivitiesAreSavedShownAndSteer) {
    TempFolder folder;
    Game game(folder);
    ControlSettings& menu = game.openControls();
    EXPECT_EQ(objectNamed(game.world.scene(), "TiltSensitivityValue").component<Label>()->text,
              "25\u00b0");
    EXPECT_EQ(objectNamed(game.world.scene(), "SteerSensitivityValue").component<Label>()->text,
              "1.0x");
    // Setting the slider is enough to save the value and redraw its label; no frame is stepped
    // before the checks.
    menu.tiltSensitivity->setValue(40);
    menu.steerSensitivity->setValue(2);
    EXPECT_FLOAT_EQ(game.world.prefs().readFloat(keys::kHhTiltFullLock), 40);
    EXPECT_FLOAT_EQ(game.world.prefs().readFloat(keys::kHhSteerSensitivity), 2);
    EXPECT_EQ(objectNamed(game.world.scene(), "SteerSensitivityValue").component<Label>()->text,
              "2.0x");

    // Five frames of the right arrow: half way to full lock at 2, a quarter at 1.
    for (float sensitivity : {2.0f, 1.0f}) {
        SCOPED_TRACE(sensitivity);
        // Set on the engine directly, so the loop tests how the axis uses the value. The level is
        // loaded anew on each pass, and the tilt of 40 it reports is the one the slider saved
        // above.
        game.world.engine().axes().horizontalSensitivity = sensitivity;
        InputSystem& input = game.drive();
        EXPECT_FLOAT_EQ(input.tiltFullLock(), 40);
        // Without the reset, the second pass could start from the steering the first one had built
        // up.
        game.world.engine().axes().reset();
        game.world.engine().keyboard().setDown(Key::Right, true);
        game.world.step(5);
        game.world.engine().keyboard().setDown(Key::Right, false);
        // The steering was taken over in the fifth frame, so releasing the key without another
        // step does not change it. A frame adds about 0.1 at sensitivity 2 and 0.05 at 1, so a
        // margin of 0.02 still catches one frame too many or too few.
        EXPECT_NEAR(input.steer(), 0.25f * sensitivity, 0.02f);
    }
}

TEST(ControlSettings, BadSavedControlsFallBackWithALogLine) {
    struct Case {
        const char* what;
        const char* key;
        std::string text; // saved as a string; empty: saved as the int 5
        A action;
        std::vector<Key> expected; // the action's keys read back
        const char* logged;        // a part of the log line; empty: none
    };
    // "k Space" shows that case does not matter and that a space separates names. A lone space is
    // a saved string without a name in it, while the empty text stands for a value of the wrong
    // type.
    for (const Case& c : {
             Case{"a good key", "hhKeyHorn", "K", A::Horn, {Key::K}, ""},
             Case{"two good keys", "hhKeyHorn", "k Space", A::Horn, {Key::K, Key::Space}, ""},
             Case{"no such key",
                  "hhKeyThrottle",
                  "Turbo",
                  A::Throttle,
                  {Key::Up, Key::W},
                  "hhKeyThrottle holds \"Turbo\", which names no key; Throttle keeps Up W"},
             Case{"nothing", "hhKeyBrake", " ", A::Brake, {Key::Down, Key::S}, "names no key"},
             Case{"another kind", "hhKeyPause", "", A::Pause, {Key::Escape}, "names no key"},
         }) {
        SCOPED_TRACE(c.what);
        PreferenceStore store = PreferenceStore::inMemory();
        if (c.text.empty()) {
            ASSERT_TRUE(store.writeInt(c.key, 5).ok());
        } else {
            ASSERT_TRUE(store.writeString(c.key, c.text).ok());
        }
        // Started after the write, so that the count covers what reading the controls logs.
        LogCapture log;
        EXPECT_EQ(savedDrivingKeys(store).keys(c.action), c.expected);
        EXPECT_EQ(log.count("controls: "), *c.logged ? 1 : 0) << log.text();
        if (*c.logged) {
            EXPECT_EQ(log.count(c.logged), 1) << log.text();
        }
    }

    // One key saved for two actions: the later keeps it, the earlier falls back on what it
    // gave up.
    PreferenceStore twice = PreferenceStore::inMemory();
    ASSERT_TRUE(twice.writeString("hhKeySteerLeft", "C").ok());
    ASSERT_TRUE(twice.writeString("hhKeyCamera", "C").ok());
    LogCapture log;
    const DrivingKeys keys = savedDrivingKeys(twice);
    EXPECT_EQ(keys.keys(A::Camera), std::vector<Key>{Key::C});
    // This fits the swap seen in the menu: SteerLeft takes C and Camera gets Left, then Camera
    // takes C back and SteerLeft gets Left again. Its result is that single key.
    EXPECT_EQ(keys.keys(A::SteerLeft), std::vector<Key>{Key::Left});
    EXPECT_EQ(log.count("hhKeySteerLeft \"C\" shares a key with another action; SteerLeft reads "
                        "Left"),
              1)
        << log.text();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Sensitivity {
        const char* what;
        std::optional<float> saved; // none: saved as the int 2
        float read;
        bool logged;
    };
    // Values out of range are pulled to the nearer limit, 0.5 or 2. Not-a-number has no nearer
    // limit and reads as the default 1. The int 2 would be within range, so reading 1 shows that
    // the type decides.
    for (const Sensitivity& c :
         {Sensitivity{"within", 0.8f, 0.8f, false}, Sensitivity{"too high", 7.0f, 2.0f, true},
          Sensitivity{"too low", 0.1f, 0.5f, true}, Sensitivity{"not a number", nan, 1.0f, true},
          Sensitivity{"another kind", std::nullopt, 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        PreferenceStore store = PreferenceStore::inMemory();
        if (c.saved) {
            ASSERT_TRUE(store.writeFloat(keys::kHhSteerSensitivity, *c.saved).ok());
        } else {
            ASSERT_TRUE(store.writeInt(keys::kHhSteerSensitivity, 2).ok());
        }
        LogCapture lines;
        EXPECT_FLOAT_EQ(savedSteerSensitivity(store), c.read);
        EXPECT_EQ(lines.count("controls: hhSteerSensitivity"), c.logged ? 1 : 0) << lines.text();
    }
}

TEST(ControlSettings, AControllersButtonsFollowThePlayersKeysUnlessBoundThemselves) {
    PreferenceStore store = PreferenceStore::inMemory();
    ASSERT_TRUE(store.writeString("hhKeyReverse", "K").ok());
    ASSERT_TRUE(store.writeString("hhKeyHorn", "J").ok());
    // Horn now has both a driving key, J, and a button binding, Space; the button's own binding
    // must win. Reverse has just the driving key K, which its button follows, and Camera and Pause
    // have neither and keep their defaults.
    ASSERT_TRUE(store.writeString("hhBindHorn", "Space").ok());
    const InputBindings buttons = controllerBindings(store);
    EXPECT_EQ(buttons.key(InputAction::Reverse), Key::K) << "B reverses on the player's key";
    EXPECT_EQ(buttons.key(InputAction::Horn), Key::Space) << "a button bound itself keeps it";
    EXPECT_EQ(buttons.key(InputAction::Camera), Key::C);
    EXPECT_EQ(buttons.key(InputAction::Pause), Key::Escape);
}

} // namespace
} // namespace hh::test
