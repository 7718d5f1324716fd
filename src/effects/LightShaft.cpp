/*
 * Fades a shaft's tint by its distance from the main camera. `begin` fetches the renderer first
 * and the target only after the end of the frame; `onFrame` does nothing without a target or while
 * out of view.
 */
#include "effects/LightShaft.hpp"

#include "effects/LightManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

namespace {
constexpr std::string_view kTint = "_TintColor";
}

void LightShaft::describeFields(Fields& f) {
    f.field<&LightShaft::target>(*this)
        .field<&LightShaft::manager>(*this)
        .field<&LightShaft::startDistance>(*this)
        .field<&LightShaft::fadeSpeed>(*this);
}

void LightShaft::onStart() {
    startRoutine(begin());
}

Routine LightShaft::begin() {
    mr = object().component<MeshRenderer>();
    co_await endOfFrame();
    target = Ref<SceneObject>(&Camera::main(scene())->object());
}

void LightShaft::onFrame() {
    if (!target || !canCompute) return;
    // While a main camera exists it replaces a target set from elsewhere,
    // `LightManager::SetTarget` included.
    if (Ref<Camera> main = Camera::main(scene())) target = Ref<SceneObject>(&main->object());
    distance = hh::distance(transform().position(), target->transform().position());
    MaterialProperties& material = mr->material();
    const float a = material.getColor(kTint).a;
    // With `fadeSpeed` 30 and a frame of 0.02 s the step is 0.6: alpha goes 0, 0.6, 1.2 and then
    // stops.
    const float step = fadeSpeed * engine().time().frameTime();
    // Not clamped: the last step may pass 1 or 0 by less than one frame's change.
    if (distance > startDistance && a < 1) material.setColor(kTint, {1, 1, 1, a + step});
    if (distance <= startDistance && a > 0) material.setColor(kTint, {1, 1, 1, a - step});
}

} // namespace hh
