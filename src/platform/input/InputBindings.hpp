#pragma once

#include "platform/input/Key.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace hh {

/// What a game controller's buttons do, each by pressing the key the driving input reads.
enum class InputAction { Horn, Camera, Pause, Reverse, Count };

/// The action's name ("Horn", "Camera", "Pause", "Reverse"), as saved.
std::string_view actionName(InputAction action);
/// The action with this name, exactly as `actionName` writes it.
std::optional<InputAction> actionFromName(std::string_view name);

/// The key each action presses: H, C, Escape and R unless the player chose others.
struct InputBindings {
    std::array<Key, static_cast<std::size_t>(InputAction::Count)> keys{Key::H, Key::C, Key::Escape,
                                                                       Key::R};

    Key key(InputAction a) const { return keys[static_cast<std::size_t>(a)]; }
    void set(InputAction a, Key k) { keys[static_cast<std::size_t>(a)] = k; }
};

} // namespace hh
