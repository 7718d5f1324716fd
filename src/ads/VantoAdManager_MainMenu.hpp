#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

#include <string_view>

namespace hh {

/// A menu's advertising request for a button to call; it shows nothing.
class VantoAdManager_MainMenu : public Component {
public:
    static constexpr std::string_view kType = "VantoAdManager_MainMenu";

    void describeFields(Fields& f) override {
        f.operation<&VantoAdManager_MainMenu::showVantoVideoAd>(*this);
    }

    /// No effect.
    void showVantoVideoAd() {}
};

} // namespace hh
