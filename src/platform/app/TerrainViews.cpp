/*
 * Adds one view to the render frame for each active terrain, with its pose, size and heights.
 */
#include "platform/app/TerrainViews.hpp"

#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void addTerrainViews(const Scene& scene, RenderFrame& frame) {
    for (const Ref<TerrainCollider>& ref : scene.findComponents<TerrainCollider>()) {
        const TerrainCollider& t = *ref;
        // One height cell needs two samples a side.
        if (!t.enabled() || !t.object().activeInHierarchy() || t.builtResolution() < 2) continue;
        TerrainView view;
        view.key = &t;
        view.origin = t.transform().position();
        view.rotation = t.transform().rotation();
        view.size = t.builtSize();
        view.resolution = t.builtResolution();
        // A pointer, not a copy: the collider must outlive the frame's use of it.
        view.heights = &t.builtHeights();
        frame.terrains.push_back(view);
    }
}

} // namespace hh
