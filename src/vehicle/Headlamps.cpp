#include "vehicle/Headlamps.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void Headlamps::describeFields(Fields& f) {
    f.operation<&Headlamps::SwitchOn>(*this);
    f.field<&Headlamps::lights>(*this);
}

bool Headlamps::isShowroom(std::string_view sceneName) {
    return sceneName.find("Garage") != std::string_view::npos ||
           sceneName.find("Menu") != std::string_view::npos;
}

void Headlamps::onStart() {
    const bool night = isYes(engine().prefs(), keys::kNightMode);
    SwitchOn(night && !isShowroom(engine().activeSceneName()));
}

void Headlamps::SwitchOn(bool on) {
    lights->setActive(on);
}

bool Headlamps::isOn() const {
    return lights && lights->activeSelf();
}

} // namespace hh
