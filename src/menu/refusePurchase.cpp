/*
 * Picks the notice for a purchase that could not be stored: a store unable to save gives its own
 * reason, and `thing` then goes unmentioned.
 */
#include "menu/refusePurchase.hpp"

#include "platform/prefs/PreferenceStore.hpp"

#include <string>

namespace hh {

void refusePurchase(PreferenceStore& store, std::string_view thing) {
    if (!store.canSave()) {
        store.notify("Purchases are off: progress cannot be saved this session (" +
                     store.whyNotSaved() + ")");
        return;
    }
    store.notify(std::string(thing) +
                 " was not bought: the purchase could not be saved, and no coins were taken");
}

} // namespace hh
