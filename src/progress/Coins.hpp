#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>

namespace hh {

class PreferenceStore;

/// The coin balance after adding `amount` (negative to spend), held within the range of the
/// saved int instead of wrapping: a balance near the top stays at 2147483647, one near the
/// bottom at -2147483648.
int addCoins(int balance, std::int64_t amount);

/// Adds `amount` coins (negative to spend) to the saved "Coins" in one change of the store:
/// the balance the file holds at that moment, so that what another game on the same data
/// folder earned or spent meanwhile stays. The store's "Coins" holds the new balance after
/// it (in memory only when the store cannot save); on a failure to save, nothing changed.
/// Every change of "Coins" goes through here or through an update that uses addCoins.
[[nodiscard]] Status addSavedCoins(PreferenceStore& store, std::int64_t amount);

/// The balance as saved now, read again from the file for a label about to show it: another
/// game on the same data folder may have changed it.
int currentCoins(PreferenceStore& store);

} // namespace hh
