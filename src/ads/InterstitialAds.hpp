#pragma once

#include "platform/ads/AdsListeners.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Loads the interstitial before the first frame and shows it on request; it pays nothing.
class InterstitialAds : public Component, public AdsLoadListener, public AdsShowListener {
public:
    static constexpr std::string_view kType = "InterstitialAds";

    std::string _androidAdUnitId; ///< empty: the configuration's ("Interstitial_Android")
    std::string _iOsAdUnitId;     ///< empty: the configuration's ("Interstitial_iOS")
    std::string _adUnitId;        ///< the placement chosen at creation

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onStart() override;

    void LoadAd();
    void ShowAd();

    bool listening() const override { return alive(); }
    void OnVantoAdsAdLoaded(const std::string&) override {}
    void OnVantoAdsFailedToLoad(const std::string& adUnitId, AdsError error,
                                const std::string& message) override;
    void OnVantoAdsShowFailure(const std::string& adUnitId, AdsError error,
                               const std::string& message) override;
    void OnVantoAdsShowStart(const std::string&) override {}
    void OnVantoAdsShowClick(const std::string&) override {}
    void OnVantoAdsShowComplete(const std::string&, ShowCompletionState) override {}
};

} // namespace hh
