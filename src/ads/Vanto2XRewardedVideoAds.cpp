/*
 * Starts the configuration's Android rewarded placement when its operation is called. It passes no
 * listener, so no result of the show comes back here.
 */
#include "ads/Vanto2XRewardedVideoAds.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void Vanto2XRewardedVideoAds::describeFields(Fields& f) {
    f.field<&Vanto2XRewardedVideoAds::DoubleMoneyButton>(*this);
    f.operation<&Vanto2XRewardedVideoAds::Show2xRewardedAd>(*this);
}

void Vanto2XRewardedVideoAds::Show2xRewardedAd() {
    engine().ads().show(engine().ads().ids().rewarded.android);
}

} // namespace hh
