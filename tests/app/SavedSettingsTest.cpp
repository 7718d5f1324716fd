// What the player saved and the engine applies when the game starts: the graphics quality
// (before, the engine ran at its finest whatever the settings showed) and the driving keys.
#include "app/Run.hpp"
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace hh::test {
namespace {

/// Notes what the engine holds once the game has started.
class AtStart : public RunObserver {
public:
    explicit AtStart(std::function<void(Engine&)> note) : note_(std::move(note)) {}
    // Runs the note while the engine is alive. A note should copy out the values it needs, since
    // the run is local to launch and the engine reference is no use afterwards.
    void started(Engine& engine) override { note_(engine); }

private:
    std::function<void(Engine&)> note_;
};

/// Starts the game for a frame on a progress file that `save` wrote first.
void launch(const std::function<void(PreferenceStore&)>& save,
            const std::function<void(Engine&)>& note) {
    TempFolder folder;
    // The store's file lies in this folder, so the folder is made before the store is opened.
    std::filesystem::create_directories(folder.path() / "data");
    {
        // The inner block destroys the store before the run starts, so the game opens a file that
        // nothing else here still holds.
        PreferenceStore store =
            PreferenceStore::openFile(folder.path() / "data" / kPreferenceFileName);
        save(store);
    }
    std::ofstream(folder.path() / "empty.json") << R"({"objects": []})";
    RunOptions o;
    o.headless = true;
    o.sceneFile = folder.path() / "empty.json";
    o.dataDir = folder.path() / "data";
    o.frames = 1;
    RunObserverList observers;
    observers.push_back(std::make_unique<AtStart>(note));
    hh::Run run(o, std::move(observers));
    EXPECT_EQ(run.run(registerAllComponents(), HILLHAUL_ASSETS_DIR), ExitCode::Done);
}

TEST(SavedSettings, TheEngineStartsAtTheSavedQualityLevel) {
    struct Case {
        const char* what;
        std::optional<int> saved;
        int level;
        bool logged;
    };
    // Levels 0, 2 and 3 are taken as saved. Both 9 and -1 fall back to 5 with one log line, while
    // a missing value gives the same 5 silently.
    for (const Case& c :
         {Case{"Fastest", 0, 0, false}, Case{"Good", 3, 3, false},
          Case{"a level with no label", 2, 2, false}, Case{"none saved", std::nullopt, 5, false},
          Case{"no such level", 9, 5, true}, Case{"below", -1, 5, true}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // No case expects -1, so a note that never ran fails the check below.
        int level = -1;
        launch(
            [&](PreferenceStore& store) {
                // Tests whether a value is present, not whether it is nonzero: level 0 must be
                // written, and only the "none saved" case leaves the store untouched.
                if (c.saved) {
                    EXPECT_TRUE(store.writeInt("Quality", *c.saved).ok());
                }
            },
            [&](Engine& engine) { level = engine.quality().level(); });
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(log.count("settings: the saved Quality: "), c.logged ? 1 : 0) << log.text();
    }
}

TEST(SavedSettings, TheGameStartsWithTheSavedKeysAndSteering) {
    DrivingKeys keys;
    float sensitivity = 0;
    launch(
        [](PreferenceStore& store) {
            EXPECT_TRUE(store.writeString("hhKeyHandBrake", "B").ok());
            EXPECT_TRUE(store.writeFloat("hhSteerSensitivity", 1.5f).ok());
        },
        [&](Engine& engine) {
            // Copied into the test's own variables, which are checked after launch has returned.
            keys = engine.drivingKeys();
            sensitivity = engine.axes().horizontalSensitivity;
        });
    // The saved key replaces the action's whole list, leaving B alone. Throttle had nothing saved
    // and keeps both of its default keys.
    EXPECT_EQ(keys.keys(DrivingAction::HandBrake), std::vector<Key>{Key::B});
    EXPECT_EQ(keys.keys(DrivingAction::Throttle), (std::vector<Key>{Key::Up, Key::W}));
    EXPECT_FLOAT_EQ(sensitivity, 1.5f);
}

} // namespace
} // namespace hh::test
