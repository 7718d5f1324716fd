#pragma once

#include "platform/ads/AdsListeners.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Initialises the advertising service when created and logs how it went.
class AdsInitializer : public Component, public AdsInitializationListener {
public:
    static constexpr std::string_view kType = "AdsInitializer";

    std::string _androidGameId; ///< empty: the configuration's Android game id
    std::string _iOSGameId;     ///< empty: the configuration's iOS game id
    bool _testMode = true;
    std::string _gameId; ///< the id chosen at creation

    void describeFields(Fields& f) override;
    void onCreate() override;

    void InitializeAds();

    bool listening() const override { return alive(); }
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsError error, const std::string& message) override;
};

} // namespace hh
