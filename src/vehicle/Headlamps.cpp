/*
 * Chooses the headlights' state once, at start, from the night preference and the scene's name;
 * SwitchOn applies that choice and can replace it later, and isOn reads the object itself, so no
 * separate flag can disagree.
 */
#include "vehicle/Headlamps.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"
#include "vehicle/TruckSound.hpp"

namespace hh {

void Headlamps::describeFields(Fields& f) {
    f.operation<&Headlamps::SwitchOn>(*this);
    f.field<&Headlamps::lights>(*this);
}

void Headlamps::onStart() {
    const bool night = isYes(engine().prefs(), keys::kNightMode);
    const bool garage =
        engine().activeSceneName().find(TruckSound::kGarageMark) != std::string::npos;
    SwitchOn(night && !garage);
}

void Headlamps::SwitchOn(bool on) {
    lights->setActive(on);
}

bool Headlamps::isOn() const {
    return lights && lights->activeSelf();
}

} // namespace hh
