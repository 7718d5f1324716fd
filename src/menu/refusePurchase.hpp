#pragma once

#include <string_view>

namespace hh {

class PreferenceStore;

/// Tells the player, in the store's notice (which the menu's SaveNotice shows) and in the
/// log, that `thing` ("The truck") was not bought because the purchase could not be saved:
/// no coins were taken. On a store that cannot save at all, that purchases are off.
void refusePurchase(PreferenceStore& store, std::string_view thing);

} // namespace hh
