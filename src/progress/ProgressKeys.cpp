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

bool writeFirstRunDefaults(PreferenceStore& store, int startingScore) {
    if (isYes(store, keys::kFirstRun)) return false;
    // "FirstRun" goes last, and only once every default is saved: a run cut short between
    // these writes, or a write that failed, must not leave the player marked as set up but
    // without coins or truck 0. Doing it again writes the same values.
    const Status saved[] = {
        store.writeInt(familyKey(keys::kLevel, 0), keys::kYes),
        store.writeInt(keys::kAmbientSound, keys::kYes),
        store.writeInt(keys::kSea, keys::kYes),
        store.writeInt(familyKey(keys::kTruck, 0), keys::kYes),
        store.writeInt(keys::kAmplifyColor, keys::kYes),
        store.writeFloat(keys::kViewDistance, keys::kDefaultViewDistance),
        store.writeInt(keys::kCoins, startingScore),
    };
    if (std::all_of(std::begin(saved), std::end(saved), [](const Status& s) { return s.ok(); })) {
        // A failure here is logged by the store; the next start writes the defaults again.
        (void)store.writeInt(keys::kFirstRun, keys::kYes);
    }
    return true;
}

} // namespace hh
