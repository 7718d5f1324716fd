#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// On a level set at night: switches the player's truck's headlights on (the
/// `TruckController`'s `frontLight`, which the night setting switches otherwise), whatever
/// the player chose, once the truck has started. A truck without headlights is left as it is.
class NightHeadlights : public Component {
public:
    static constexpr std::string_view kType = "NightHeadlights";

    bool switched = false; ///< set once the headlights have been switched on

    void describeFields(Fields& f) override;
    void onFrame() override;
};

} // namespace hh
