#pragma once

#include <string_view>

namespace hh {

class Engine;
class SceneObject;

/// Shows `loading`, then asks for the named scene. A name that is not a scene of the
/// scenes folder is refused: the panel is hidden again and one log line names the scene,
/// so the menu stays usable instead of sitting behind the panel. Returns whether the load
/// was asked for.
bool loadBehindPanel(Engine& engine, SceneObject& loading, std::string_view sceneName);

} // namespace hh
