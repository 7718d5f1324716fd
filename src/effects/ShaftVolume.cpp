/*
 * Tints a shaft's material by camera distance: the start takes the camera, the material and its
 * base colour, and each visible frame rewrites the transparency.
 */
#include "effects/ShaftVolume.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

namespace {
constexpr std::string_view kTint = "_TintColor";
}

void ShaftVolume::describeFields(Fields& f) {
    f.field<&ShaftVolume::target>(*this)
        .field<&ShaftVolume::mainColor>(*this)
        .field<&ShaftVolume::multiplier>(*this)
        .field<&ShaftVolume::MaxDistance>(*this)
        .field<&ShaftVolume::distance>(*this)
        .field<&ShaftVolume::eulerAngleOffset>(*this);
}

void ShaftVolume::onStart() {
    target = Ref<SceneObject>(&Camera::main(scene())->object());
    mat = RendererMaterial(*object().component<MeshRenderer>());
    // Replaces whatever colour the scene gave this field.
    mainColor = mat->getColor(kTint);
}

void ShaftVolume::onFrame() {
    // While out of view, the shaft keeps its last tint and `distance` its last value.
    if (!target || !mat || !canCompute) return;
    distance = hh::distance(transform().position(), target->transform().position());
    // Not clamped: beyond `multiplier` metres the transparency passes 1.
    mat->setColor(kTint, {mainColor.r, mainColor.g, mainColor.b, distance / multiplier});
}

} // namespace hh
