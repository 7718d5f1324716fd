#include "ads/registerAdsComponents.hpp"

#include "ads/VantoAdManager.hpp"
#include "ads/VantoAdManager_MainMenu.hpp"
#include "ads/VantoRewardedVideoAds.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<VantoAdManager>();
    registry.add<VantoAdManager_MainMenu>();
    registry.add<VantoRewardedVideoAds>();
}

} // namespace hh
