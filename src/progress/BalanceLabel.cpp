/*
 * Both hooks pass a balance to one function that writes the label only when its text differs;
 * enabling rereads the file first, later frames read just the store.
 */
#include "progress/BalanceLabel.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Label.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

#include <string>

namespace hh {

void BalanceLabel::onEnabled() {
    show(currentCoins(engine().prefs()));
}

void BalanceLabel::onAfterFrame() {
    show(engine().prefs().readInt(keys::kCoins));
}

void BalanceLabel::show(int coins) {
    Ref<Label> label = object().component<Label>();
    // Without a Label on the same object, nothing is shown.
    if (!label) return;
    std::string text = std::to_string(coins);
    if (label->text != text) label->text = std::move(text);
}

} // namespace hh
