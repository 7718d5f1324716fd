#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// A "double money" button's rewarded video, shown without listening to it: it pays nothing.
class Vanto2XRewardedVideoAds : public Component {
public:
    static constexpr std::string_view kType = "Vanto2XRewardedVideoAds";

    Ref<SceneObject> DoubleMoneyButton; ///< held for the scenes; nothing hides it

    void describeFields(Fields& f) override;

    void Show2xRewardedAd();
};

} // namespace hh
