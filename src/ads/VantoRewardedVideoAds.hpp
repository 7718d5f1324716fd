#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

#include <string_view>

namespace hh {

/// A menu's rewarded-video request for a button to call; it shows nothing and pays nothing.
class VantoRewardedVideoAds : public Component {
public:
    static constexpr std::string_view kType = "VantoRewardedVideoAds";

    void describeFields(Fields& f) override {
        f.operation<&VantoRewardedVideoAds::ShowRewardedAd>(*this);
    }

    /// No effect.
    void ShowRewardedAd() {}
};

} // namespace hh
