#pragma once

#include "platform/ads/AdsTypes.hpp"

#include <string>

namespace hh {

/// The full-screen advertisement of our own game that the offline service shows: what a
/// drawing layer needs (state only).
struct HouseAd {
    std::string placementId;
    std::string picture;      ///< a path under assets/ (empty: none)
    float countdown = 0;      ///< real seconds left before the close button appears
    bool closeButton = false; ///< shown once the countdown has ended
};

/// The offline service's banner (state only).
struct HouseBanner {
    std::string placementId; ///< the placement last loaded or shown
    std::string picture;     ///< a path under assets/ (empty: none)
    BannerPosition position = BannerPosition::BottomCenter;
    bool loaded = false;
    bool visible = false;
};

} // namespace hh
