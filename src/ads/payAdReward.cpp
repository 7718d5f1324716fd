#include "ads/payAdReward.hpp"

#include "ads/CoinBalance.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void payAdReward(Component& payer, std::int32_t amount) {
    for (Component* c : payer.scene().components()) {
        auto* balance = dynamic_cast<CoinBalance*>(c);
        if (balance && c->alive() && c->object().activeInHierarchy()) {
            balance->payCoins(amount);
            return;
        }
    }
    PreferenceStore& store = payer.engine().prefs();
    // The store logs a write it could not keep; nothing more can be done for it here.
    (void)store.writeInt(keys::kCoins, addCoins(store.readInt(keys::kCoins), amount));
}

} // namespace hh
