#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The advertising request of level play: the level end (finish, fuel out, fall) asks
/// through the class-wide `showVantoVideoAd`, which shows nothing in this game.
class VantoAdManager : public Component {
public:
    static constexpr std::string_view kType = "VantoAdManager";

    bool hasShownAdOneTime = false; ///< kept for the scenes that set it; nothing reads it

    void describeFields(Fields& f) override;

    /// Callable without an instance or any advertising component in the scene; no effect.
    static void showVantoVideoAd() {}
};

} // namespace hh
