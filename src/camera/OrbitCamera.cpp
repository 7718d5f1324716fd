/*
 * Places its object on a circle round the target every frame, lifts it clear of the terrain and
 * aims it at the target. The angle is the one state that both the automatic circling and outside
 * calls to turn change; a hold stops only the former.
 */
#include "camera/OrbitCamera.hpp"

#include "platform/core/Vector3.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

void OrbitCamera::describeFields(Fields& f) {
    f.field<&OrbitCamera::target>(*this)
        .field<&OrbitCamera::distance>(*this)
        .field<&OrbitCamera::height>(*this)
        .field<&OrbitCamera::speed>(*this)
        .field<&OrbitCamera::lookHeight>(*this)
        .field<&OrbitCamera::clearance>(*this)
        .field<&OrbitCamera::dragSurface>(*this);
}

void OrbitCamera::onEnabled() {
    if (dragSurface) dragSurface->setActive(true);
}

void OrbitCamera::onDisabled() {
    // A hold ends with the view, so circling resumes on the next enabling even if no release was
    // reported.
    held_ = false;
    if (dragSurface && dragSurface->alive()) dragSurface->setActive(false);
}

void OrbitCamera::turn(float degrees) {
    // A NaN or infinity would stay in the angle for good, so it is dropped. The wrap keeps the
    // sign: 350 + 20 gives 10, -350 - 20 gives -10.
    if (std::isfinite(degrees)) angle_ = std::fmod(angle_ + degrees, 360.0f);
}

void OrbitCamera::onAfterFrame() {
    if (!target) target = scene().findWithTag("Player");
    if (!target) return;
    if (!held_) turn(speed * engine().time().frameTime());
    const float radians = angle_ * std::numbers::pi_v<float> / 180;
    const Vector3 truck = target->transform().position();
    Vector3 eye =
        truck + Vector3{-std::sin(radians) * distance, height, -std::cos(radians) * distance};
    // On a hillside the ground out there can stand higher than the truck.
    if (!groundLooked_) {
        // Searched for once, even when the scene has no terrain, rather than every frame.
        ground_ = scene().findComponent<TerrainCollider>();
        groundLooked_ = true;
    }
    // With the ground at 12 and clearance 2, an eye at 9 rises to 14.
    if (ground_) eye.y = std::max(eye.y, ground_->heightAt(eye) + clearance);
    transform().setPosition(eye);
    transform().lookAt(truck + Vector3{0, lookHeight, 0});
}

} // namespace hh
