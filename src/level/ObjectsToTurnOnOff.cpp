/*
 * Copies this instance's menu and label references into the static slots between switching the
 * menu on and off, so the latest instance created wins.
 */
#include "level/ObjectsToTurnOnOff.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void ObjectsToTurnOnOff::describeFields(Fields& f) {
    f.field<&ObjectsToTurnOnOff::finishMenu>(*this).field<&ObjectsToTurnOnOff::FinishCoinsText>(
        *this);
}

void ObjectsToTurnOnOff::onCreate() {
    finishMenu->setActive(true);
    finishMenuStatic = finishMenu;
    FinishCoinsTextStatic = FinishCoinsText;
    finishMenu->setActive(false);
}

} // namespace hh
