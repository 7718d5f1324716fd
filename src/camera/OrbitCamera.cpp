#include "camera/OrbitCamera.hpp"

#include "platform/core/Vector3.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cmath>
#include <numbers>

namespace hh {

void OrbitCamera::describeFields(Fields& f) {
    f.field<&OrbitCamera::target>(*this)
        .field<&OrbitCamera::distance>(*this)
        .field<&OrbitCamera::height>(*this)
        .field<&OrbitCamera::speed>(*this)
        .field<&OrbitCamera::lookHeight>(*this);
}

void OrbitCamera::onAfterFrame() {
    if (!target) target = scene().findWithTag("Player");
    if (!target) return;
    angle_ = std::fmod(angle_ + speed * engine().time().frameTime(), 360.0f);
    const float radians = angle_ * std::numbers::pi_v<float> / 180;
    const Vector3 truck = target->transform().position();
    const Vector3 eye =
        truck + Vector3{-std::sin(radians) * distance, height, -std::cos(radians) * distance};
    transform().setPosition(eye);
    transform().lookAt(truck + Vector3{0, lookHeight, 0});
}

} // namespace hh
