#include "progress/ProgressKeys.hpp"

#include "platform/prefs/PreferenceStore.hpp"

namespace hh {

std::string familyKey(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

bool isYes(const PreferenceStore& store, std::string_view key) {
    return store.readInt(key) == keys::kYes;
}

bool writeFirstRunDefaults(PreferenceStore& store, int startingScore) {
    if (isYes(store, keys::kFirstRun)) return false;
    // "FirstRun" goes last: a run cut short between these writes must not leave the player
    // marked as set up but without coins or truck 0. Doing it again writes the same values.
    store.writeInt(familyKey(keys::kLevel, 0), keys::kYes);
    store.writeInt(keys::kAmbientSound, keys::kYes);
    store.writeInt(keys::kSea, keys::kYes);
    store.writeInt(familyKey(keys::kTruck, 0), keys::kYes);
    store.writeInt(keys::kAmplifyColor, keys::kYes);
    store.writeFloat(keys::kViewDistance, keys::kDefaultViewDistance);
    store.writeInt(keys::kCoins, startingScore);
    store.writeInt(keys::kFirstRun, keys::kYes);
    return true;
}

} // namespace hh
