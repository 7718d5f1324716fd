/*
 * Keeps which keys belong to which action, and answers held, pressed and released by asking the
 * Keyboard about each of the action's keys. The lists are indexed by DrivingAction's value.
 * Rebinding goes through set, which takes the new keys away from the other actions, so that
 * actionOf finds one owner per key.
 */
#include "platform/input/DrivingKeys.hpp"

#include "platform/input/Keyboard.hpp"

#include <algorithm>

namespace hh {

namespace {
// In the order of DrivingAction's values, which are the indexes here; a new action needs its name
// at the same place.
constexpr std::array<std::string_view, DrivingKeys::kActionCount> kNames = {
    "SteerLeft", "SteerRight", "Throttle", "Brake", "HandBrake",
    "Reverse",   "Horn",       "Camera",   "Pause"};
} // namespace

std::string_view drivingActionName(DrivingAction action) {
    auto i = static_cast<std::size_t>(action);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<DrivingAction> drivingActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<DrivingAction>(i);
    return std::nullopt;
}

// The lists follow DrivingAction's order too. The first key of each is the one that set hands over
// in a swap.
DrivingKeys::DrivingKeys()
    : keys_{{{Key::Left, Key::A},
             {Key::Right, Key::D},
             {Key::Up, Key::W},
             {Key::Down, Key::S},
             {Key::Space},
             {Key::R},
             {Key::H},
             {Key::C},
             {Key::Escape}}} {}

// With the defaults, binding Throttle to Space empties HandBrake, which then takes Up, Throttle's
// former first key. W is left bound to nothing, and HandBrake is returned.
std::optional<DrivingAction> DrivingKeys::set(DrivingAction action, std::vector<Key> keys) {
    if (keys.empty()) return std::nullopt;
    std::vector<Key>& mine = keys_[index(action)];
    const bool hadKey = !mine.empty();
    const Key former = hadKey ? mine.front() : Key::Count;
    mine = std::move(keys);
    std::optional<DrivingAction> loser;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (i == index(action)) continue;
        std::vector<Key>& theirs = keys_[i];
        const std::size_t had = theirs.size();
        std::erase_if(theirs,
                      [&](Key k) { return std::find(mine.begin(), mine.end(), k) != mine.end(); });
        if (theirs.size() == had) continue;
        // Of several actions that lose keys, the first in DrivingAction's order is the one
        // returned.
        if (!loser) loser = static_cast<DrivingAction>(i);
        // Left with no key, the other action takes the one this action gave up, if free.
        if (theirs.empty() && hadKey && !actionOf(former)) theirs.push_back(former);
    }
    return loser;
}

std::optional<DrivingAction> DrivingKeys::actionOf(Key key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (std::find(keys_[i].begin(), keys_[i].end(), key) != keys_[i].end())
            return static_cast<DrivingAction>(i);
    return std::nullopt;
}

bool DrivingKeys::held(const Keyboard& keyboard, DrivingAction action) const {
    return std::any_of(keys(action).begin(), keys(action).end(),
                       [&](Key k) { return keyboard.held(k); });
}

// Each key counts by itself: W going down while Up is held reports Throttle as pressed again.
bool DrivingKeys::pressed(const Keyboard& keyboard, DrivingAction action) const {
    return std::any_of(keys(action).begin(), keys(action).end(),
                       [&](Key k) { return keyboard.pressed(k); });
}

bool DrivingKeys::released(const Keyboard& keyboard, DrivingAction action) const {
    return std::any_of(keys(action).begin(), keys(action).end(),
                       [&](Key k) { return keyboard.released(k); });
}

} // namespace hh
