#pragma once

#include <string_view>

namespace hh {

/// The tag of the player's truck.
inline constexpr std::string_view kPlayerTag = "Player";
/// The tag of a piece of cargo.
inline constexpr std::string_view kItemTag = "Item";

} // namespace hh
