#pragma once

#include "platform/input/DrivingKeys.hpp"
#include "platform/input/InputBindings.hpp"

#include <string>
#include <string_view>

namespace hh {

class Engine;
class PreferenceStore;

/// The steering sensitivity's limits and default (a factor on how fast the keys and arrows
/// steer and on how far the on-screen wheel turns the truck).
inline constexpr float kMinSteerSensitivity = 0.5f;
inline constexpr float kMaxSteerSensitivity = 2.0f;
inline constexpr float kDefaultSteerSensitivity = 1.0f;

/// The preference key of an action's keys ("hhKeyThrottle").
std::string drivingKeyName(DrivingAction action);
/// The saved text of a list of keys ("Up W").
std::string keyListText(const std::vector<Key>& keys);

/// The driving keys the player saved; an action saved with a name that is no key (or as
/// another kind) keeps its default, with a log line naming the key and the value (unless
/// `quiet`).
DrivingKeys savedDrivingKeys(const PreferenceStore& store, bool quiet = false);
/// What a game controller's buttons press: the keys saved for them under "hhBind", else the
/// first key of the driving action each stands for (so a button follows the player's key).
InputBindings controllerBindings(const PreferenceStore& store);
/// Saves every action's keys. A store that cannot save logs it; the keys hold for this run.
void saveDrivingKeys(PreferenceStore& store, const DrivingKeys& keys);

/// The steering sensitivity the player saved, within the limits; 1 when none is saved. A
/// value of another kind, not a number or beyond the limits is logged (and 1, or the nearer
/// limit, taken).
float savedSteerSensitivity(const PreferenceStore& store);
/// Saves the steering sensitivity kept within the limits; the value saved.
float saveSteerSensitivity(PreferenceStore& store, float factor);

/// Gives the engine the saved driving keys and steering sensitivity (at launch).
void useSavedControls(Engine& engine);

} // namespace hh
