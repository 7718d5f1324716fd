/*
 * Builds the engine's configuration, opens the input and sound devices, and applies the player's
 * saved settings to a running engine. A device that cannot be opened comes back as null, and a
 * saved quality level or safe area that cannot be used is passed over; each of these leaves a log
 * line and the caller carries on.
 */
#include "app/EngineSetup.hpp"

#include "driving/SavedControls.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <sstream>
#include <string>

namespace hh {

EngineConfig gameEngineConfig(const std::filesystem::path& assetsDir,
                              const std::optional<std::filesystem::path>& dataDir,
                              float frameTime) {
    EngineConfig config;
    config.assetsDir = assetsDir;
    config.prefs = std::make_unique<PreferenceStore>(
        PreferenceStore::openFile(dataFolder(dataDir) / kPreferenceFileName));
    config.fixedFrameTime = frameTime;
    config.uiReferenceSize = kUiReferenceSize;
    return config;
}

std::unique_ptr<SdlInput> openDevices(const PreferenceStore& store) {
    SdlInput::Settings settings;
    // The bindings go in with the settings, so they must be read from the store before the devices
    // open.
    settings.bindings = controllerBindings(store);
    auto opened = SdlInput::open(settings);
    if (!opened) {
        logLine(opened.error());
        return nullptr;
    }
    return std::move(opened.value());
}

std::unique_ptr<OpenAlAudio> openSound(bool speakers) {
    OpenAlOptions audio;
    audio.loopback = !speakers;
    audio.captureSeconds = 1;
    auto opened = OpenAlAudio::open(audio);
    if (!opened) {
        logLine("Audio: " + opened.error() + "; the game runs silent");
        return nullptr;
    }
    return std::move(opened.value());
}

void useSavedVolumes(Engine& engine) {
    engine.audioMix().masterVolume = savedVolume(engine.prefs(), keys::kHhMasterVolume);
    engine.audioMix().effectsVolume = savedVolume(engine.prefs(), keys::kHhEffectsVolume);
}

void useScreenSettings(Engine& engine) {
    UiScreen& screen = engine.uiScreen();
    // Set before the early returns below, so it holds whether or not a safe area is saved.
    // GameWindow sets it again after each frame, scaled for the screen's density.
    screen.setMinimumTextSize(kMinimumTextSize);
    const PreferenceStore& store = engine.prefs();
    if (!store.has(keys::kHhSafeArea)) return;
    const std::string saved = store.readString(keys::kHhSafeArea);
    std::istringstream in(saved);
    UiScreen::Insets insets;
    std::string rest;
    // The read into `rest` succeeds only when something follows the fourth number: "10 0 10 0"
    // passes, "10 0 10 0 5" is refused for the extra word and "10 0 10" for the missing one.
    // Negative insets are refused too.
    if (!(in >> insets.left >> insets.top >> insets.right >> insets.bottom) || (in >> rest) ||
        insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0) {
        logLine("Screen: \"" + std::string(keys::kHhSafeArea) + "\" holds \"" + saved +
                "\", not four pixel counts (left top right bottom); the default safe area is used");
        return;
    }
    screen.setSafeInsets(insets);
}

} // namespace hh

namespace hh {

void useSavedQuality(Engine& engine) {
    // With nothing saved the level stays untouched and nothing is logged.
    if (!engine.prefs().has(keys::kQuality)) return;
    const int level = engine.prefs().readInt(keys::kQuality);
    // At launch nothing is drawn yet, so the expensive changes come at once.
    if (Status s = engine.quality().setLevel(level, true); !s)
        logLine("settings: the saved Quality: " + s.error() + "; the engine keeps level " +
                std::to_string(engine.quality().level()));
}

void useSavedSettings(Engine& engine) {
    useSavedVolumes(engine);
    useSavedQuality(engine);
    useSavedControls(engine);
}

} // namespace hh
