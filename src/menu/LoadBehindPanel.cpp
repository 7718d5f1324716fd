#include "menu/LoadBehindPanel.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

bool loadBehindPanel(Engine& engine, SceneObject& loading, std::string_view sceneName) {
    loading.setActive(true);
    if (engine.loadScene(sceneName)) return true;
    // The engine has said why in its log; the panel must not stay up over a load that never
    // comes.
    loading.setActive(false);
    return false;
}

} // namespace hh
