#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

/// A simple advertising panel: shows the balance and whether the service is initialised
/// (initialising it when not), and shows a rewarded placement without listening to it.
class VantoAdsIntegration : public Component {
public:
    static constexpr std::string_view kType = "VantoAdsIntegration";
    static constexpr std::string_view kAlreadyInitialized = "Vanto Ads is already initialized";
    static constexpr std::string_view kFailedToInitialize = "Failed to initialize Vanto Ads";

    std::string androidGameId; ///< empty: the configuration's Android game id
    std::string iOSGameId;     ///< empty: the configuration's Android game id as well
    std::string zoneId;        ///< empty: the configuration's ("rewardedVideo")
    bool enableTestMode = false;
    Ref<Label> StatusText;
    Ref<Label> AwardText;
    std::int32_t AwardedCoins = 1000; ///< held for the scenes; no show result pays it

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onStart() override;

    void Show();
    void LoadLevelName(const std::string& name);
};

} // namespace hh
