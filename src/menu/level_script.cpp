#include "menu/level_script.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>

namespace hh {

namespace {

/// The level button a child carries: on the child itself or below it.
Button& buttonOf(const SceneObject& child) {
    return *child.componentInChildren<Button>(true);
}

} // namespace

void level_script::describeFields(Fields& f) {
    f.operation<&level_script::disableAll>(*this).operation<&level_script::playerlevel>(*this);
}

void level_script::onStart() {
    unlockOnce();
}

void level_script::unlockOnce() {
    if (unlocked_) return;
    unlocked_ = true;
    disableAll();
    PreferenceStore& store = engine().prefs();
    // The count as saved now (another game may have cleared a level meanwhile); 0 is written
    // only where the file has none. A failure is logged by the store; the count reads 0.
    store.reread(keys::kLevelClearedCount);
    if (!store.has(keys::kLevelClearedCount)) {
        (void)store.update([](PreferenceEdit& saved) {
            if (!saved.has(keys::kLevelClearedCount)) saved.writeInt(keys::kLevelClearedCount, 0);
        });
    }
    const int count = store.readInt(keys::kLevelClearedCount);
    const auto& children = object().children();
    const int open = std::min(count, static_cast<int>(children.size()) - 1);
    for (int i = 0; i <= open; ++i)
        buttonOf(*children[static_cast<std::size_t>(i)]).interactable = true;
}

void level_script::disableAll() {
    for (SceneObject* child : object().children())
        buttonOf(*child).interactable = false;
}

void level_script::playerlevel(int level) {
    engine().loadScene(level);
}

} // namespace hh
