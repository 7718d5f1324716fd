#pragma once

#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Initialises the advertising service before its first frame unless that has been done.
class VantoAdsInitialization : public Component {
public:
    static constexpr std::string_view kType = "VantoAdsInitialization";

    std::string Initialization_ID; ///< the game id; empty: the configuration's Android one

    void describeFields(Fields& f) override;
    void onStart() override;
};

} // namespace hh
