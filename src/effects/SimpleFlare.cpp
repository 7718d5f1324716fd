/*
 * Turns and scales a flare by its distance to a camera, and hides it when the view is blocked.
 * `onStart` settles the references and the base scale that `onFrame` works from, while
 * `lineOfSight` runs beside it as a routine on its own timer.
 */
#include "effects/SimpleFlare.hpp"

#include "platform/physics/LineCast.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void SimpleFlare::describeFields(Fields& f) {
    f.enumeration<&SimpleFlare::flareType>(
         *this, {{"Negative", FlareType::Negative}, {"Positive", FlareType::Positive}})
        .enumeration<&SimpleFlare::axis>(*this, {{"X", Axis::X}, {"Y", Axis::Y}, {"XY", Axis::XY}})
        .field<&SimpleFlare::multiplier>(*this)
        .field<&SimpleFlare::distance>(*this)
        .field<&SimpleFlare::updateInterval>(*this)
        .field<&SimpleFlare::Raycast>(*this)
        .field<&SimpleFlare::cam>(*this)
        .field<&SimpleFlare::target>(*this)
        .field<&SimpleFlare::parallel>(*this);
}

void SimpleFlare::onStart() {
    renderM = object().component<MeshRenderer>();
    if (Raycast) startRoutine(lineOfSight());
    if (!target) target = Ref<SceneObject>(&object());
    // Growth is computed from this starting scale each frame, so it does not build up.
    temp = target->transform().localScale();
    // Without a main camera this ends the call here, as any missing reference does.
    if (!cam) cam = Ref<SceneObject>(&Camera::main(scene())->object());
    // Read once here, so a later change of `flareType` has no effect.
    positive = flareType == FlareType::Positive;
}

void SimpleFlare::onFrame() {
    if (!cam) return;
    Transform& camera = cam->transform();
    Dist = hh::distance(transform().position(), camera.position());
    canFade = Dist <= distance;
    // Only the turning depends on the mesh being in view; the scaling below goes on without it.
    if (canCompute) {
        if (parallel)
            target->transform().lookAt(camera.position());
        else
            target->transform().setRotation(camera.rotation());
    }
    // Beyond `distance` the flare keeps the last scale it was given.
    if (!canFade) return;
    const float k = Dist / 100;
    Vector3 s = temp;
    const bool x = axis == Axis::X || axis == Axis::XY, y = axis == Axis::Y || axis == Axis::XY;
    // At 200 m, with a base of 1 and a multiplier of 3, the added growth gives 1 + 2 × 3 = 7 and
    // the proportional one 3 × 2 = 6.
    if (!positive) {
        if (x) s.x = temp.x + k * multiplier;
        if (y) s.y = temp.y + k * multiplier;
    } else {
        if (x) s.x = multiplier * (temp.x * Dist / 100);
        if (y) s.y = multiplier * (temp.y * Dist / 100);
    }
    target->transform().setLocalScale(s);
}

Routine SimpleFlare::lineOfSight() {
    for (;;) {
        // Waiting first matters: `onStart` launches this routine before it fills in `cam`.
        co_await waitSeconds(updateInterval);
        const bool blocked = lineCast(scene(), transform().position(), cam->transform().position());
        renderM->setEnabled(!blocked);
    }
}

} // namespace hh
