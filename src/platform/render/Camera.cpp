/*
 * Turns a camera's settings and its object's transform into the matrices and distances the scene
 * is drawn with. An override matrix, once set, is returned before anything else is looked at.
 * Otherwise the view comes from the transform and the projection from the clips and the aspect in
 * use. Picking a world point runs the same two matrices backwards, so it follows the overrides as
 * well. Nothing is cached: a changed setting counts from the next call.
 */
#include "platform/render/Camera.hpp"

#include "platform/render/Screen.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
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
        .field<&Camera::aspect>(*this)
        .enumeration<&Camera::clearFlags>(*this, {{"Skybox", ClearFlags::Skybox},
                                                  {"SolidColor", ClearFlags::SolidColor},
                                                  {"Depth", ClearFlags::Depth},
                                                  {"Nothing", ClearFlags::Nothing}})
        .field<&Camera::backgroundColor>(*this)
        .field<&Camera::cullingMask>(*this)
        .field<&Camera::orthographic>(*this)
        .field<&Camera::orthographicSize>(*this, FieldRange{0, 1e6});
}

float Camera::aspectInUse() const {
    if (aspect > 0) return aspect;
    const Screen* screen = scene().context().services().find<Screen>();
    // Without a Screen service the shape is 16:9, the same as the 1280 by 720 that
    // screenToWorldPoint falls back to.
    return screen ? screen->aspect() : 16.0f / 9.0f;
}

float Camera::cullDistance(int layer) const {
    // A layer outside 0..31 has no entry; returning here keeps the array index in bounds.
    if (layer < 0 || layer >= kLayers) return farClip;
    float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // An entry can only shorten the view: with farClip 1000, an entry of 150 gives 150, while 0 or
    // 2000 gives 1000.
    return d > 0 && d < farClip ? d : farClip;
}

Matrix4 Camera::viewMatrix() const {
    if (viewOverride_) return *viewOverride_;
    const Transform& t = transform();
    Quaternion back = t.rotation().inverse();
    Vector3 p = t.position();
    // The inverse of a rotation and translation: transposed rotation, rotated negated offset.
    Matrix4 view = Matrix4::trs(Vector3::zero(), back, Vector3::one());
    // A world point q maps to back * (q - p), so the offset has to be rotated too. An unrotated
    // camera at (0, 0, -10) gets the offset (0, 0, 10), which puts the world origin 10 in front of
    // it.
    Vector3 offset = back * -p;
    view.at(0, 3) = offset.x;
    view.at(1, 3) = offset.y;
    view.at(2, 3) = offset.z;
    return view;
}

Matrix4 Camera::projectionMatrix() const {
    if (projectionOverride_) return *projectionOverride_;
    if (!orthographic) return Matrix4::perspective(fieldOfView, aspectInUse(), nearClip, farClip);
    // Parallel: the view's half height is the orthographic size; depth -1..1 over the clips.
    Matrix4 r;
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspectInUse();
    r.at(0, 0) = 1 / halfWidth;
    r.at(1, 1) = 1 / halfHeight;
    // With clips 1 and 11 this row gives 0.2 z - 1.2: -1 at the near clip and 1 at the far one.
    r.at(2, 2) = 2 / (farClip - nearClip);
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

void Camera::render() {
    scene().system<RenderFrontend>().renderNow(scene(), *this);
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    const Screen* s = scene().context().services().find<Screen>();
    const float w = s ? static_cast<float>(s->width) : 1280,
                h = s ? static_cast<float>(s->height) : 720;
    // The pixel as a point on the clip plane at depth z, then back through the projection.
    const Matrix4 projection = projectionMatrix();
    // Pixels become -1..1 from the bottom left: on a 1280 wide screen x = 960 gives 0.5.
    const float ndcX = 2 * screen.x / w - 1, ndcY = 2 * screen.y / h - 1;
    // A perspective view divides by depth, so multiplying by the depth undoes it; a parallel view
    // has no such divide.
    const float clipW = orthographic ? 1 : screen.z;
    const Vector3 inCamera{ndcX * clipW / projection.at(0, 0), ndcY * clipW / projection.at(1, 1),
                           screen.z};
    // If the view matrix has no inverse, which a matrix given to setViewMatrix may cause, the
    // point is returned in camera space.
    std::optional<Matrix4> toWorld = viewMatrix().inverse();
    return toWorld ? toWorld->transformPoint(inCamera) : inCamera;
}

Ref<Camera> Camera::main(const Scene& scene) {
    // The first match in the scene's component order wins, so with several candidates that order
    // decides.
    for (Component* c : scene.components()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->isMain && cam->alive() && cam->isActiveAndEnabled())
            return Ref<Camera>(cam);
    }
    return {};
}

} // namespace hh
