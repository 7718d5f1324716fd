#include "ads/payAdReward.hpp"

#include "ads/CoinBalance.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/Coins.hpp"

namespace hh {

void payAdReward(Component& payer, std::int32_t amount) {
    for (Component* c : payer.scene().components()) {
        auto* balance = dynamic_cast<CoinBalance*>(c);
        if (balance && c->alive() && c->object().activeInHierarchy()) {
            balance->payCoins(amount);
            return;
        }
    }
    // The store logs a change it could not save; nothing more can be done for it here.
    (void)addSavedCoins(payer.engine().prefs(), amount);
}

} // namespace hh
