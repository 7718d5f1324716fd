#include "level/LevelLoader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void LevelLoader::describeFields(Fields& f) {
    f.field<&LevelLoader::Levels>(*this);
}

bool LevelLoader::isLevelScene(std::string_view sceneName) {
    return sceneName.find("Garage") == std::string_view::npos &&
           sceneName.find("Menu") == std::string_view::npos;
}

void LevelLoader::onStart() {
    if (!isLevelScene(engine().activeSceneName())) return;
    SceneObject& level = *Levels[engine().prefs().readInt(keys::kLevelID)];
    level.setActive(true);
    // Lifting an object out of its parent cannot form a loop, so this never refuses.
    (void)level.setParent(nullptr, true);
}

} // namespace hh
