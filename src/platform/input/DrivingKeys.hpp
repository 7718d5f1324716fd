#pragma once

#include "platform/input/Key.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace hh {

class Keyboard;

/// What the player does with the keyboard while driving.
enum class DrivingAction {
    SteerLeft,
    SteerRight,
    Throttle,
    Brake,
    HandBrake,
    Reverse,
    Horn,
    Camera,
    Pause,
    Count
};

/// The action's name as saved ("SteerLeft", "Throttle", "HandBrake", ...).
std::string_view drivingActionName(DrivingAction action);
/// The action with this name, exactly as `drivingActionName` writes it.
std::optional<DrivingAction> drivingActionFromName(std::string_view name);

/// The keys each driving action reads: by default the arrows and W, A, S, D steer and drive,
/// Space is the hand brake, R reverse, H the horn, C the camera and Escape pause. A key
/// belongs to one action at most.
class DrivingKeys {
public:
    static constexpr std::size_t kActionCount = static_cast<std::size_t>(DrivingAction::Count);

    DrivingKeys();

    /// The action's keys, the one it was bound to first.
    const std::vector<Key>& keys(DrivingAction action) const { return keys_[index(action)]; }
    /// Binds the action to `key` alone. Another action that had the key loses it, and takes
    /// this action's former first key if it is left with none (the two swap); that action is
    /// returned.
    std::optional<DrivingAction> bind(DrivingAction action, Key key) { return set(action, {key}); }
    /// The same for a list of keys (none of them twice; an empty list changes nothing).
    std::optional<DrivingAction> set(DrivingAction action, std::vector<Key> keys);
    /// The action `key` belongs to, if any.
    std::optional<DrivingAction> actionOf(Key key) const;

    bool held(const Keyboard& keyboard, DrivingAction action) const;
    bool pressed(const Keyboard& keyboard, DrivingAction action) const;
    bool released(const Keyboard& keyboard, DrivingAction action) const;

    bool operator==(const DrivingKeys&) const = default;

private:
    static std::size_t index(DrivingAction a) { return static_cast<std::size_t>(a); }
    std::array<std::vector<Key>, kActionCount> keys_;
};

} // namespace hh
