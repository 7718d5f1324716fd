/*
 * Keeps the player's driving keys and steering sensitivity in the preference store and checks what
 * it reads back before use. An action's keys are saved as one text of names separated by spaces,
 * which `keyListText` writes and `parseKeyList` reads. `useSavedControls` copies both settings
 * into the engine, while the save functions touch only the store, so they leave a running engine's
 * values as they are.
 */
#include "driving/SavedControls.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

namespace hh {

namespace {

/// The keys named in `text`, separated by spaces; none when a name is no key or there is
/// none at all.
std::optional<std::vector<Key>> parseKeyList(const std::string& text) {
    std::istringstream words(text);
    std::vector<Key> keys;
    for (std::string word; words >> word;) {
        std::optional<Key> k = keyFromName(word);
        // One unknown name rejects the whole text, the good names before it included.
        if (!k) return std::nullopt;
        // A repeated name counts once, at its first place: "Up W Up" gives Up, W. The order
        // matters, as `controllerBindings` takes the first key.
        if (std::find(keys.begin(), keys.end(), *k) == keys.end()) keys.push_back(*k);
    }
    // Empty or blank text counts as unusable too, so the caller keeps the action's keys instead of
    // setting an empty list.
    if (keys.empty()) return std::nullopt;
    return keys;
}

} // namespace

std::string drivingKeyName(DrivingAction action) {
    return std::string(keys::kHhKey) + std::string(drivingActionName(action));
}

std::string keyListText(const std::vector<Key>& keys) {
    std::string text;
    for (Key k : keys) {
        if (!text.empty()) text += ' ';
        text += keyName(k);
    }
    return text;
}

DrivingKeys savedDrivingKeys(const PreferenceStore& store, bool quiet) {
    DrivingKeys keys;
    std::array<std::optional<std::vector<Key>>, DrivingKeys::kActionCount> saved;
    for (std::size_t i = 0; i < DrivingKeys::kActionCount; ++i) {
        const auto action = static_cast<DrivingAction>(i);
        const std::string name = drivingKeyName(action);
        if (!store.has(name)) continue;
        const std::string text = store.readString(name);
        saved[i] = parseKeyList(text);
        if (!saved[i]) {
            if (!quiet)
                logLine("controls: " + name + " holds \"" + text + "\", which names no key; " +
                        std::string(drivingActionName(action)) + " keeps " +
                        keyListText(keys.keys(action)));
            continue;
        }
        keys.set(action, *saved[i]);
    }
    // A key saved for two actions ends with the later one, the earlier taking what the later
    // gave up.
    for (std::size_t i = 0; i < DrivingKeys::kActionCount; ++i) {
        const auto action = static_cast<DrivingAction>(i);
        // Compared only after every `set`, because setting a later action can still change the
        // keys of an earlier one.
        if (!quiet && saved[i] && keys.keys(action) != *saved[i])
            logLine("controls: " + drivingKeyName(action) + " \"" + keyListText(*saved[i]) +
                    "\" shares a key with another action; " +
                    std::string(drivingActionName(action)) + " reads " +
                    keyListText(keys.keys(action)));
    }
    return keys;
}

InputBindings controllerBindings(const PreferenceStore& store) {
    InputBindings bindings = readInputBindings(store);
    // Quiet, because `useSavedControls` reads the same keys with logging on and the messages would
    // come twice.
    const DrivingKeys keys = savedDrivingKeys(store, true);
    const std::pair<InputAction, DrivingAction> buttons[] = {
        {InputAction::Horn, DrivingAction::Horn},
        {InputAction::Camera, DrivingAction::Camera},
        {InputAction::Pause, DrivingAction::Pause},
        {InputAction::Reverse, DrivingAction::Reverse}};
    for (const auto& [button, action] : buttons) {
        // A button's own saved key wins only if its text names a key; otherwise the button follows
        // the action. With Horn on "H J" it presses H.
        const std::string saved = std::string(keys::kBind) + std::string(actionName(button));
        if (!store.has(saved) || !keyFromName(store.readString(saved)))
            bindings.set(button, keys.keys(action).front());
    }
    return bindings;
}

void saveDrivingKeys(PreferenceStore& store, const DrivingKeys& keys) {
    for (std::size_t i = 0; i < DrivingKeys::kActionCount; ++i) {
        const auto action = static_cast<DrivingAction>(i);
        (void)store.writeString(drivingKeyName(action), keyListText(keys.keys(action)));
    }
}

float savedSteerSensitivity(const PreferenceStore& store) {
    const std::string_view key = keys::kHhSteerSensitivity;
    if (!store.has(key)) return kDefaultSteerSensitivity;
    const float saved = store.readFloat(key);
    // NaN needs the finite test, since `saved <= 0` is false for it; infinity would otherwise be
    // clamped to 2 instead of rejected.
    if (!std::isfinite(saved) || saved <= 0) {
        logLine("controls: " + std::string(key) +
                " holds no sensitivity (not a positive number); steering at 1");
        return kDefaultSteerSensitivity;
    }
    // 3 becomes 2 and 0.1 becomes 0.5, both logged; 1.5 passes unchanged and silently.
    const float kept = std::clamp(saved, kMinSteerSensitivity, kMaxSteerSensitivity);
    if (kept != saved)
        logLine("controls: " + std::string(key) + " " + std::to_string(saved) +
                " is beyond 0.5 to 2; steering at " + std::to_string(kept));
    return kept;
}

// Zero or a negative factor is raised to 0.5 here, whereas `savedSteerSensitivity` answers 1 for
// such a value found in the store. Only NaN and infinity become the default.
float saveSteerSensitivity(PreferenceStore& store, float factor) {
    const float kept = std::isfinite(factor)
                           ? std::clamp(factor, kMinSteerSensitivity, kMaxSteerSensitivity)
                           : kDefaultSteerSensitivity;
    (void)store.writeFloat(keys::kHhSteerSensitivity, kept);
    return kept;
}

void useSavedControls(Engine& engine) {
    engine.drivingKeys() = savedDrivingKeys(engine.prefs());
    engine.axes().horizontalSensitivity = savedSteerSensitivity(engine.prefs());
}

} // namespace hh
