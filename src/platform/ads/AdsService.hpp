#pragma once

#include "platform/ads/AdsConfig.hpp"
#include "platform/ads/AdsListeners.hpp"
#include "platform/ads/AdsTypes.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace hh {

/// The advertising service as the game uses it. Every callback is queued and delivered on
/// the main thread at one fixed point of the frame (`deliver`), never inside the call that
/// asked for it; listeners are held weakly.
class AdsService {
public:
    virtual ~AdsService() = default;

    /// The game id and placements the game uses with this service (configuration).
    virtual const AdsIds& ids() const = 0;

    /// True once an initialisation has succeeded in this run of the application.
    virtual bool isInitialized() const = 0;
    /// Starts initialising under `gameId`; the listener (optional) hears how it ended.
    virtual void initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<AdsInitializationListener> listener = {}) = 0;
    /// Fetches an advertisement for `placementId`; the listener hears loaded or failed.
    virtual void load(const std::string& placementId, std::weak_ptr<AdsLoadListener> listener) = 0;
    /// Shows a loaded advertisement full screen; the listener (optional) hears its course.
    /// Without a listener a refused show is not reported at all.
    virtual void show(const std::string& placementId,
                      std::weak_ptr<AdsShowListener> listener = {}) = 0;

    /// Position used by the next banner shown.
    virtual void setBannerPosition(BannerPosition position) = 0;
    /// Fetches a banner; `callbacks.loaded` or `callbacks.error` follow.
    virtual void loadBanner(const std::string& placementId, BannerCallbacks callbacks) = 0;
    /// Shows the banner; loads it first when none is loaded; `callbacks.shown` follows.
    virtual void showBanner(const std::string& placementId, BannerCallbacks callbacks) = 0;
    /// Hides the banner; with `destroy` its loaded advertisement is dropped as well.
    virtual void hideBanner(bool destroy = false) = 0;

    /// Advances the service by `realSeconds` and makes the callbacks that are due. The
    /// engine calls it once a frame; a callback that throws is logged and ends only itself.
    virtual void deliver(float realSeconds) = 0;
};

} // namespace hh
