/*
 * Sums are made in 64 bits and clamped to int, and a saved change runs inside one store update.
 */
#include "progress/Coins.hpp"

#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <limits>

namespace hh {

int addCoins(int balance, std::int64_t amount) {
    // Amounts beyond twice the int range change nothing more, and keep the sum in 64 bits.
    constexpr std::int64_t kReach = std::int64_t{1} << 33;
    // At most 2147483647 + 8589934592 = 10737418239, which the clamp below brings back to
    // 2147483647.
    const std::int64_t total = std::int64_t{balance} + std::clamp(amount, -kReach, kReach);
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

Status addSavedCoins(PreferenceStore& store, std::int64_t amount) {
    return store.update([&](PreferenceEdit& saved) {
        saved.writeInt(keys::kCoins, addCoins(saved.readInt(keys::kCoins), amount));
    });
}

int currentCoins(PreferenceStore& store) {
    // Must come before the read, which then returns the refreshed balance.
    store.reread(keys::kCoins);
    return store.readInt(keys::kCoins);
}

} // namespace hh
