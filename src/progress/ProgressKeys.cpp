#include "progress/ProgressKeys.hpp"

#include "platform/prefs/PreferenceStore.hpp"

#include <algorithm>
#include <iterator>

namespace hh {

std::string familyKey(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

InputBindings readInputBindings(const PreferenceStore& store) {
    InputBindings bindings;
    for (std::size_t i = 0; i < bindings.keys.size(); ++i) {
        const auto action = static_cast<InputAction>(i);
        const std::string key = std::string(keys::kBind) + std::string(actionName(action));
        if (!store.has(key)) continue;
        if (auto k = keyFromName(store.readString(key))) bindings.set(action, *k);
    }
    return bindings;
}

bool isYes(const PreferenceStore& store, std::string_view key) {
    return store.readInt(key) == keys::kYes;
}

bool isYes(const PreferenceEdit& saved, std::string_view key) {
    return saved.readInt(key) == keys::kYes;
}

float savedVolume(const PreferenceStore& store, std::string_view key) {
    if (!store.has(key)) return 1;
    float v = store.readFloat(key);
    if (!(v == v)) return 1; // NaN
    return std::clamp(v, 0.0f, 1.0f);
}

namespace {

/// The first-run defaults in one change, unless "FirstRun" is already 3 in the file; with
/// `keepSaved`, a key the file holds already keeps its value.
bool writeDefaults(PreferenceStore& store, int startingScore, bool keepSaved) {
    if (isYes(store, keys::kFirstRun)) return false;
    // One change: a run cut short, or a change that could not be saved, never leaves the
    // player marked as set up but without coins or truck 0; the next start tries again.
    bool wrote = false;
    // A failure is logged by the store; on a store that cannot save the defaults stand in
    // memory, so that the session can be played.
    const Status done = store.update([&](PreferenceEdit& saved) {
        if (isYes(saved, keys::kFirstRun)) return;
        auto writeInt = [&](std::string_view key, int value) {
            if (!keepSaved || !saved.has(key)) saved.writeInt(key, value);
        };
        writeInt(keys::kFirstRun, keys::kYes);
        writeInt(familyKey(keys::kLevel, 0), keys::kYes);
        writeInt(keys::kAmbientSound, keys::kYes);
        writeInt(keys::kSea, keys::kYes);
        writeInt(familyKey(keys::kTruck, 0), keys::kYes);
        writeInt(keys::kAmplifyColor, keys::kYes);
        if (!keepSaved || !saved.has(keys::kViewDistance))
            saved.writeFloat(keys::kViewDistance, keys::kDefaultViewDistance);
        writeInt(keys::kCoins, startingScore);
        wrote = true;
    });
    return wrote && (done.ok() || !store.canSave());
}

} // namespace

bool writeFirstRunDefaults(PreferenceStore& store, int startingScore) {
    return writeDefaults(store, startingScore, false);
}

bool writeMissingFirstRunDefaults(PreferenceStore& store, int startingScore) {
    return writeDefaults(store, startingScore, true);
}

float mainViewAspect(const PreferenceStore& store, float fixedAspect) {
    return isYes(store, keys::kHhFullScreenView) ? 0.0f : fixedAspect;
}

} // namespace hh
