#pragma once

#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// A piece of cargo: pays its coins when it enters a drop-off zone, then holds for 10 s
/// before it can pay again.
class Item : public Component {
public:
    static constexpr std::string_view kType = "Item";
    /// Seconds of game time an item holds after paying.
    static constexpr float kHoldSeconds = 10;

    bool taken = false;     ///< true while its coins are paid and the hold runs
    std::int32_t score = 1; ///< coins paid on entering a drop-off zone

    void describeFields(Fields& f) override;

    /// The hold: waits 10 s of game time, then the item may pay again.
    Routine ReScore();
};

} // namespace hh
