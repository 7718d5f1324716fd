/*
 * Adjusts a SmoothFollow from outside by writing its target, distance and height. The start
 * records the camera's own distance and height as the values to return to. Each frame then finds
 * the truck and its body if they are not held yet, decides whether the view should face backwards,
 * and eases distance and height toward the towing or the recorded values.
 */
#include "camera/ChaseAssist.hpp"

#include "platform/core/Quaternion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

namespace hh {

namespace {

/// Seconds between looks for a hitched trailer: a trailer comes and goes rarely.
constexpr float kTrailerLookInterval = 0.5f;

} // namespace

void ChaseAssist::describeFields(Fields& f) {
    f.field<&ChaseAssist::follow>(*this)
        .field<&ChaseAssist::reverseTarget>(*this)
        .field<&ChaseAssist::reverseSpeed>(*this)
        .field<&ChaseAssist::reverseDelay>(*this)
        .field<&ChaseAssist::trailerDistance>(*this)
        .field<&ChaseAssist::trailerHeight>(*this)
        .field<&ChaseAssist::easing>(*this);
}

void ChaseAssist::onStart() {
    if (!follow) follow = object().component<SmoothFollow>();
    if (!follow) return;
    // Taken before any easing, as onFrame overwrites both fields on the camera itself.
    baseDistance_ = follow->distance;
    baseHeight_ = follow->height;
}

bool ChaseAssist::trailerHitched() const {
    for (const Ref<HitchJoint>& hitch : scene().findComponents<HitchJoint>())
        if (hitch->connectedBody.get() == body_.get() && hitch->isConnected()) return true;
    return false;
}

void ChaseAssist::onFrame() {
    if (!follow) return;
    // The truck is spawned during the first frame; until it is there, nothing to help.
    if (!truck_ || !body_) {
        truck_ = scene().findWithTag("Player");
        if (!truck_) return;
        body_ = truck_->component<RigidBody>();
        if (!body_) return;
    }
    const float dt = engine().time().frameTime();
    const Transform& t = truck_->transform();

    // Backing: the truck's speed along its own forward, held for a moment either way.
    const float along = dot(body_->velocity(), t.forward());
    // Two thresholds keep the view from flickering. With reverseSpeed 0.8 it turns round below
    // -0.8 m/s, but turns back only at 0.4 m/s forwards or more, so a truck that stops after
    // backing keeps the rear view.
    const bool backing = reversed_ ? along < reverseSpeed * 0.5f : along < -reverseSpeed;
    // Counts only while the wanted state differs from the current one; a single frame of agreement
    // starts the delay afresh.
    backingFor_ = backing != reversed_ ? backingFor_ + dt : 0;
    if (backingFor_ >= reverseDelay && reverseTarget) {
        reversed_ = !reversed_;
        backingFor_ = 0;
        follow->target = reversed_ ? reverseTarget : truck_;
    }
    if (reversed_ && reverseTarget) {
        reverseTarget->transform().setPosition(t.position());
        reverseTarget->transform().setRotation(Quaternion::euler(0, t.eulerAngles().y + 180, 0));
    }

    lookAgainIn_ -= dt;
    if (lookAgainIn_ <= 0) {
        towing_ = trailerHitched();
        lookAgainIn_ = kTrailerLookInterval;
    }
    // The share of the gap closed this frame: easing 1.5 and a 0.02 s frame give 0.03. The clamp
    // keeps a very long frame from overshooting.
    const float k = std::clamp(easing * dt, 0.0f, 1.0f);
    const float wantedDistance = towing_ ? trailerDistance : baseDistance_;
    const float wantedHeight = towing_ ? trailerHeight : baseHeight_;
    follow->distance += (wantedDistance - follow->distance) * k;
    follow->height += (wantedHeight - follow->height) * k;
}

} // namespace hh
