/*
 * Converts actions to names and back through one table indexed by the enum value, so its order
 * must match InputAction.
 */
#include "platform/input/InputBindings.hpp"

namespace hh {

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kNames = {
    "Horn", "Camera", "Pause", "Reverse"};
} // namespace

std::string_view actionName(InputAction action) {
    auto i = static_cast<std::size_t>(action);
    // Count and values past it give "?", which actionFromName does not accept.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<InputAction> actionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<InputAction>(i);
    return std::nullopt;
}

} // namespace hh
