#pragma once

#include "platform/ads/OfflineAdsService.hpp"
#include "platform/engine/Engine.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace hh::test {

/// The engine's offline advertising service, to script and to watch.
inline OfflineAdsService& offlineAds(TestWorld& world) {
    return dynamic_cast<OfflineAdsService&>(world.engine().ads());
}

/// Gives the world's service the script `json` (the layout of assets/ads/ads.json); what it
/// leaves out is quick: no initialisation or load delay, house ads of one second.
inline void scriptAds(TestWorld& world, std::string_view json = "{}") {
    AdsConfig quick;
    quick.initialization.delay = 0;
    quick.defaultPlacement.loadDelay = 0;
    quick.defaultPlacement.showSeconds = 1;
    quick.banner.loadDelay = 0;
    auto parsed = AdsConfig::parse(json, quick);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    offlineAds(world).configure(parsed.value());
}

} // namespace hh::test
