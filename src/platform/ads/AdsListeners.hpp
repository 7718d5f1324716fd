#pragma once

#include "platform/ads/AdsTypes.hpp"

#include <functional>
#include <memory>
#include <string>

namespace hh {

/// What the service may call back. It holds a listener only weakly and asks `listening()`
/// before each call, so a listener that is gone (or says it is) is never called.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    /// False once the listener must not be called any more (its component was destroyed).
    virtual bool listening() const { return true; }
};

/// Hears how an initialisation ended.
class AdsInitializationListener : public virtual AdsListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsError error, const std::string& message) = 0;
};

/// Hears how a placement's load ended.
class AdsLoadListener : public virtual AdsListener {
public:
    virtual void OnVantoAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnVantoAdsFailedToLoad(const std::string& placementId, AdsError error,
                                        const std::string& message) = 0;
};

/// Hears the course of a full-screen show.
class AdsShowListener : public virtual AdsListener {
public:
    virtual void OnVantoAdsShowFailure(const std::string& placementId, AdsError error,
                                       const std::string& message) = 0;
    virtual void OnVantoAdsShowStart(const std::string& placementId) = 0;
    virtual void OnVantoAdsShowClick(const std::string& placementId) = 0;
    virtual void OnVantoAdsShowComplete(const std::string& placementId,
                                        ShowCompletionState state) = 0;
};

/// The banner's callbacks; each may be empty. They run only while `owner` is there and
/// listening (never without one), so callbacks bound to a component die with it.
struct BannerCallbacks {
    std::weak_ptr<const AdsListener> owner;
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
    std::function<void()> shown;
    std::function<void()> hidden;
    std::function<void()> clicked;
};

} // namespace hh
