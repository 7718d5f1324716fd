#include "level/LevelLoaderManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void LevelLoaderManager::describeFields(Fields& f) {
    f.field<&LevelLoaderManager::LevelToLoad>(*this);
}

void LevelLoaderManager::onCreate() {
    LevelToLoad = engine().prefs().readString(keys::kLevelTOActivate);
    // A name that was never written names no content; one that names no template is
    // logged by the engine and creates nothing either.
    if (LevelToLoad.empty()) return;
    engine().instantiate(LevelToLoad);
}

} // namespace hh
