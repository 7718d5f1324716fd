#include "platform/render/frontend/LightingView.hpp"

#include "platform/render/Light.hpp"
#include "platform/render/SceneAmbient.hpp"
#include "platform/render/SceneFog.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

namespace hh {

namespace {

Vector3 rgb(const Color& c, float intensity) {
    return Vector3{c.r, c.g, c.b} * intensity;
}

bool shines(const Component& c) {
    return c.enabled() && c.object().activeInHierarchy();
}

} // namespace

void rankLights(std::vector<LocalLight>& lights, Vector3 eye, std::size_t keep) {
    for (LocalLight& l : lights) {
        const float brightness = std::max({l.color.x, l.color.y, l.color.z});
        // Within a metre every light counts as a metre away, so a light at the lens does not
        // outrank everything by an unbounded factor.
        l.importance = brightness / std::max((l.position - eye).length(), 1.0f);
    }
    std::stable_sort(lights.begin(), lights.end(), [](const LocalLight& a, const LocalLight& b) {
        return a.importance > b.importance;
    });
    if (lights.size() > keep) lights.resize(keep);
}

LightingView gatherLighting(const Scene& scene, Vector3 eye) {
    LightingView view;
    view.toSun = view.toSun.normalized();
    for (const Ref<Light>& ref : scene.findComponents<Light>()) {
        const Light& l = *ref;
        if (!shines(l)) continue;
        if (l.kind == Light::Kind::Directional) {
            if (view.hasSun) continue;
            view.hasSun = true;
            view.toSun = -l.object().transform().forward();
            view.sunColor = rgb(l.color, l.intensity);
            continue;
        }
        LocalLight local;
        local.color = rgb(l.color, l.intensity);
        // A light that gives no light (a brake light while the pedal is up) costs nothing.
        if (std::max({local.color.x, local.color.y, local.color.z}) <= 0 || l.range <= 0) continue;
        local.kind = l.kind == Light::Kind::Spot ? LocalLight::Kind::Spot : LocalLight::Kind::Point;
        local.position = l.object().transform().position();
        local.direction = l.object().transform().forward();
        local.range = l.range;
        local.spotAngle = l.spotAngle;
        view.lights.push_back(local);
    }
    // Without a sun the default one lights the scene, so a scene with no lights still shows.
    if (!view.hasSun) view.sunColor = {1, 1, 1};
    rankLights(view.lights, eye, LightingView::kMaxLights);

    for (const Ref<SceneAmbient>& ref : scene.findComponents<SceneAmbient>()) {
        if (!shines(*ref)) continue;
        view.ambient = rgb(ref->color, ref->intensity);
        break;
    }
    for (const Ref<SceneFog>& ref : scene.findComponents<SceneFog>()) {
        const SceneFog& f = *ref;
        if (!shines(f)) continue;
        view.fog.mode =
            f.mode == SceneFog::Mode::Linear ? FogView::Mode::Linear : FogView::Mode::Exponential;
        view.fog.color = {f.color.r, f.color.g, f.color.b};
        view.fog.density = f.density;
        view.fog.startDistance = f.startDistance;
        view.fog.endDistance = f.endDistance;
        break;
    }
    return view;
}

} // namespace hh
