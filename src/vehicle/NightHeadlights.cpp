#include "vehicle/NightHeadlights.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/TruckController.hpp"

namespace hh {

void NightHeadlights::describeFields(Fields& f) {
    f.field<&NightHeadlights::switched>(*this);
}

void NightHeadlights::onFrame() {
    // In the first frame, not at the start: the truck's own start sets its headlights from
    // the night setting, in no fixed order with this one's.
    if (switched) return;
    switched = true;
    Ref<SceneObject> truck = scene().findWithTag("Player");
    if (!truck) return;
    if (Ref<TruckController> controller = truck->component<TruckController>())
        if (controller->frontLight) controller->frontLight->setActive(true);
}

} // namespace hh
