#include "vehicle/TowHitch.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace hh {

void TowHitch::describeFields(Fields& f) {
    f.field<&TowHitch::trailer>(*this)
        .field<&TowHitch::gap>(*this, {0, 10})
        .field<&TowHitch::hitchHeight>(*this, {-5, 5})
        .field<&TowHitch::towed>(*this);
}

void TowHitch::onStart() {
    Ref<SceneObject> truck = scene().findWithTag("Player");
    if (!truck) return;
    for (const Ref<HitchJoint>& own : truck->componentsInChildren<HitchJoint>())
        if (&own->object() != truck.get()) {
            towed = Ref<SceneObject>(&own->object());
            return;
        }
    Ref<RigidBody> body = truck->component<RigidBody>();
    Ref<BoxCollider> box = truck->component<BoxCollider>();
    if (!body || !box) return;
    const Transform& t = truck->transform();
    const Vector3 hitchPoint =
        t.transformPoint({box->center.x, hitchHeight, box->center.z - box->size.z * 0.5f - gap});
    // Made at the hitch point first, to read the template's anchor, then moved so that the
    // anchor sits on it; its body takes the pose before the next physics step.
    towed = engine().instantiate(trailer, hitchPoint, t.rotation());
    if (!towed) return;
    Ref<HitchJoint> hitch = towed->component<HitchJoint>();
    if (!hitch) return;
    towed->transform().setPosition(hitchPoint - t.rotation() * hitch->anchor);
    hitch->connectedBody = body;
}

} // namespace hh
