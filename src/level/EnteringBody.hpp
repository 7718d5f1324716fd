#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TriggerReport.hpp"

namespace hh {

/// The component T of what entered a trigger: on the object of the entering collider, else
/// on the object of the body that collider belongs to. Empty when neither carries one.
template <class T> Ref<T> enteringComponent(const TriggerReport& report) {
    if (SceneObject* o = report.object.get())
        if (auto found = o->component<T>()) return found;
    if (RigidBody* body = report.body.get()) return body->object().component<T>();
    return {};
}

} // namespace hh
