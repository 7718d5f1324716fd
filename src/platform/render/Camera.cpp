#include "platform/render/Camera.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void Camera::describeFields(Fields& f) {
    f.field("isMain", isMain)
        .field("fieldOfView", fieldOfView)
        .field("nearClip", nearClip)
        .field("farClip", farClip)
        .field("aspect", aspect);
}

float Camera::aspectInUse() const {
    return aspect > 0 ? aspect : engine().screen().aspect();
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
