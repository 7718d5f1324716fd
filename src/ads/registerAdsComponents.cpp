/*
 * Adds the eleven advertising component types to the caller's registry, one call for each. A new
 * component of this kind needs its header among the includes and a line of its own in the list.
 */
#include "ads/registerAdsComponents.hpp"

#include "ads/AdsInitializer.hpp"
#include "ads/BannerAds.hpp"
#include "ads/InterstitialAds.hpp"
#include "ads/RewardedAds.hpp"
#include "ads/Vanto2XRewardedVideoAds.hpp"
#include "ads/VantoAdManager.hpp"
#include "ads/VantoAdManager_MainMenu.hpp"
#include "ads/VantoAdsInitialization.hpp"
#include "ads/VantoAdsIntegration.hpp"
#include "ads/VantoAdsManager.hpp"
#include "ads/VantoRewardedVideoAds.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerAdsComponents(ComponentRegistry& registry) {
    // The first three have request methods that do nothing; they are registered like the rest.
    registry.add<VantoAdManager>();
    registry.add<VantoAdManager_MainMenu>();
    registry.add<VantoRewardedVideoAds>();
    registry.add<VantoAdsManager>();
    registry.add<AdsInitializer>();
    registry.add<BannerAds>();
    registry.add<InterstitialAds>();
    registry.add<RewardedAds>();
    registry.add<VantoAdsIntegration>();
    registry.add<Vanto2XRewardedVideoAds>();
    registry.add<VantoAdsInitialization>();
}

} // namespace hh
