#include "menu/SelectionMenu.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

namespace {
constexpr int kFreeMode = 0;
}

void SelectionMenu::describeFields(Fields& f) {
    f.operation<&SelectionMenu::SelectMode>(*this);
}

void SelectionMenu::SelectMode(int modeId) {
    PreferenceStore& store = engine().prefs();
    // A write the store could not save is logged by the store; the choice still holds in
    // memory for this run.
    if (modeId == kFreeMode) {
        (void)store.writeInt(keys::kCurrentLevelID, 0);
        (void)store.writeString(keys::kLevelTOActivate, "");
    }
    (void)store.writeInt(keys::kLevelID, modeId);
}

} // namespace hh
