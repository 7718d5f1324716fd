/*
 * Decides night or day once at the start, swaps the two object lists to match, and leaves the
 * headlights to the first frame. The frame step relies on the decision already made by the start.
 */
#include "level/NightLook.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"
#include "vehicle/Headlamps.hpp"

namespace hh {

void NightLook::describeFields(Fields& f) {
    f.field<&NightLook::alwaysNight>(*this)
        .field<&NightLook::dayObjects>(*this)
        .field<&NightLook::nightObjects>(*this)
        .field<&NightLook::switched>(*this);
}

void NightLook::onStart() {
    night_ = alwaysNight || isYes(engine().prefs(), keys::kNightMode);
    for (const Ref<SceneObject>& o : dayObjects)
        o->setActive(!night_);
    for (const Ref<SceneObject>& o : nightObjects)
        o->setActive(night_);
}

void NightLook::onFrame() {
    if (switched) return;
    // Set before the night and truck checks, so a day level or a missing truck also ends the
    // search after one frame.
    switched = true;
    if (!night_) return;
    Ref<SceneObject> truck = scene().findWithTag("Player");
    if (!truck) return;
    if (Ref<Headlamps> lamps = truck->component<Headlamps>()) lamps->SwitchOn(true);
}

} // namespace hh
