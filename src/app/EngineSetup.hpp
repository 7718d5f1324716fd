#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/engine/Engine.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace hh {

class OpenAlAudio;
class PreferenceStore;
class SdlInput;

/// The screen the game's scenes are laid out on: on any other, their user interface is
/// scaled to fit (as a whole, keeping its shape).
inline constexpr Vector2 kUiReferenceSize{1280, 720};

/// What every run of the game starts its engine with: the assets, the player's progress
/// store in the data folder (`dataDir`, else the default one), the frame time of a run of
/// fixed frames and the UI's design size.
EngineConfig gameEngineConfig(const std::filesystem::path& assetsDir,
                              const std::optional<std::filesystem::path>& dataDir, float frameTime);

/// The real devices, with the player's key bindings; none (logged) where SDL cannot start.
std::unique_ptr<SdlInput> openDevices(const PreferenceStore& store);

/// The sound backend: the system's device when `speakers`, else the loopback mixer; none (a
/// silent run, one log line) when OpenAL cannot open either.
std::unique_ptr<OpenAlAudio> openSound(bool speakers);

/// Sets the engine's mix to the volumes the player saved.
void useSavedVolumes(Engine& engine);

/// Switches the engine to the graphics quality level the player saved ("Quality"); with none
/// saved it keeps its finest, and a saved level that is none is logged and kept from.
void useSavedQuality(Engine& engine);

/// What the player saved that the engine applies before the first scene: the volumes, the
/// graphics quality, the driving keys and the steering sensitivity.
void useSavedSettings(Engine& engine);

/// The smallest text drawn, pixels: a phone's body text on a phone of 844 x 390 points.
inline constexpr float kMinimumTextSize = 12;

/// Lays the user interface out for the screen: text no smaller than `kMinimumTextSize`, and
/// the safe area's insets the player saved under "hhSafeArea" ("LEFT TOP RIGHT BOTTOM",
/// pixels), else the default for the screen's shape (`UiScreen::defaultInsets`). A saved
/// value that does not read as four numbers is one log line, and the default is used.
void useScreenSettings(Engine& engine);

} // namespace hh
