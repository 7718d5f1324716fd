#include "menu/LoadBehindPanel.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

bool loadBehindPanel(Engine& engine, SceneObject& loading, std::string_view sceneName) {
    loading.setActive(true);
    // The engine refuses a name without a scene file only with a log line, so the answer
    // is looked up here first: the panel must not stay up over a load that never comes.
    auto file = SceneLoader::sceneFile(engine.assetsDir(), sceneName);
    if (!file) {
        loading.setActive(false);
        logLine("Not loading '" + std::string(sceneName) + "': " + file.error());
        return false;
    }
    engine.loadScene(sceneName);
    return true;
}

} // namespace hh
