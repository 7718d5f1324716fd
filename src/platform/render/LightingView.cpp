/*
 * Picks one sun for the frame: the search stops at the first active directional light, and the
 * ambient colour keeps its default.
 */
#include "platform/render/LightingView.hpp"

#include "platform/render/Light.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

LightingView gatherLighting(const Scene& scene) {
    LightingView view;
    // The default direction is slightly longer than 1; normalizing it keeps toSun a unit vector
    // when no light is found.
    view.toSun = view.toSun.normalized();
    for (const Ref<Light>& ref : scene.findComponents<Light>()) {
        const Light& l = *ref;
        if (!l.enabled() || !l.object().activeInHierarchy() || l.kind != Light::Kind::Directional)
            continue;
        // A light shines along its forward axis, so the way to the sun is the opposite.
        view.toSun = -l.object().transform().forward();
        view.sunColor = Vector3{l.color.r, l.color.g, l.color.b} * l.intensity;
        break;
    }
    return view;
}

} // namespace hh
