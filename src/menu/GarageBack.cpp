/*
 * Reads the stored level choice at each press and shows the panel it points to before hiding the
 * garage. A stored 0 leads to the mode choice, any other number to the level list.
 */
#include "menu/GarageBack.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

namespace {
constexpr int kFreeMode = 0;
}

void GarageBack::describeFields(Fields& f) {
    f.operation<&GarageBack::Back>(*this);
    f.field<&GarageBack::garage>(*this)
        .field<&GarageBack::modeMenu>(*this)
        .field<&GarageBack::levelMenu>(*this);
}

void GarageBack::Back() {
    const bool freeMode = engine().prefs().readInt(keys::kLevelID) == kFreeMode;
    // Shown first, hidden after: the garage may hold this component.
    (freeMode ? modeMenu : levelMenu)->setActive(true);
    garage->setActive(false);
}

} // namespace hh
