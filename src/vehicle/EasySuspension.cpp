#include "vehicle/EasySuspension.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cmath>

namespace hh {

void EasySuspension::describeFields(Fields& f) {
    f.field<&EasySuspension::naturalFrequency>(*this, FieldRange{0, 1e3})
        .field<&EasySuspension::dampingRatio>(*this, FieldRange{0, 1e3})
        .field<&EasySuspension::forceShift>(*this)
        .field<&EasySuspension::setSuspensionDistance>(*this);
}

void EasySuspension::onFrame() {
    for (Ref<Wheel>& wheel : object().componentsInChildren<Wheel>()) {
        SuspensionSpring spring = wheel->suspensionSpring;
        const float m = wheel->sprungMass();
        const float root = std::sqrt(m) * naturalFrequency;
        const float stiffness = root * root;
        // Until the physics has weighed the wheel's load (its first step) there is nothing to
        // tune for, and a spring that is not positive would size the travel by dividing by it.
        if (!(m > 0) || !(stiffness > 0)) continue;
        spring.spring = stiffness;
        spring.damper = 2 * dampingRatio * std::sqrt(spring.spring * m);
        wheel->suspensionSpring = spring;

        Vector3 p = transform().inverseTransformPoint(wheel->transform().position());
        wheel->forceAppPointDistance =
            object().component<RigidBody>()->centerOfMass.y - p.y + wheel->radius - forceShift;

        if (spring.targetPosition > 0 && setSuspensionDistance)
            wheel->suspensionDistance = m * scene().system<PhysicsWorld>().gravity().length() /
                                        (spring.targetPosition * spring.spring);
    }
}

} // namespace hh
