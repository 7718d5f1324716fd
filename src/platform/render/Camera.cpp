#include "platform/render/Camera.hpp"

#include "platform/render/Screen.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/Transform.hpp"

namespace hh {

void Camera::describeFields(Fields& f) {
    f.field<&Camera::isMain>(*this)
        .field<&Camera::fieldOfView>(*this)
        .field<&Camera::nearClip>(*this)
        .field<&Camera::farClip>(*this)
        .field<&Camera::aspect>(*this);
}

float Camera::aspectInUse() const {
    if (aspect > 0) return aspect;
    const Screen* screen = scene().context().services().find<Screen>();
    return screen ? screen->aspect() : 16.0f / 9.0f;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayers) return farClip;
    float d = layerCullDistances[static_cast<std::size_t>(layer)];
    return d > 0 && d < farClip ? d : farClip;
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Quaternion back = t.rotation().inverse();
    Vector3 p = t.position();
    // The inverse of a rotation and translation: transposed rotation, rotated negated offset.
    Matrix4 view = Matrix4::trs(Vector3::zero(), back, Vector3::one());
    Vector3 offset = back * -p;
    view.at(0, 3) = offset.x;
    view.at(1, 3) = offset.y;
    view.at(2, 3) = offset.z;
    return view;
}

Matrix4 Camera::projectionMatrix() const {
    return Matrix4::perspective(fieldOfView, aspectInUse(), nearClip, farClip);
}

Ref<Camera> Camera::main(const Scene& scene) {
    for (Component* c : scene.components()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->isMain && cam->alive() && cam->isActiveAndEnabled())
            return Ref<Camera>(cam);
    }
    return {};
}

} // namespace hh
