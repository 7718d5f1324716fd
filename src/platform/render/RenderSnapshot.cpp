/*
 * Gathers what a backend needs for one frame into a single RenderFrame: each draw list becomes a
 * view in the same order, joined by screen size, quality level, lighting and particles. The views
 * are built before the lighting, because the lights are ranked from one view's eye.
 */
#include "platform/render/RenderSnapshot.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

RenderFrame takeRenderFrame(const Scene& scene, const std::vector<DrawList>& lists,
                            const Screen& screen, const QualitySettings& quality) {
    RenderFrame frame;
    frame.scene = &scene;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.qualityLevel = quality.level();
    for (const DrawList& list : lists) {
        RenderView view;
        view.list = list;
        view.pixelLightCount = quality.pixelLightCount;
        // A list whose camera is gone still yields a view, without an eye or post effects taken
        // from it.
        if (list.camera) view.eye = list.camera->transform().position();
        if (list.camera) view.post = gatherPostEffects(*list.camera);
        frame.views.push_back(std::move(view));
    }
    // Lights are ranked for the main camera (else the first), the view that counts most.
    const RenderView* ranker = frame.views.empty() ? nullptr : &frame.views.front();
    // ranker points into frame.views, so no view may be added from here on.
    for (const RenderView& view : frame.views)
        if (view.list.camera && view.list.camera->isMain) {
            ranker = &view;
            break;
        }
    frame.lighting = gatherLighting(scene, ranker ? ranker->eye : Vector3{});
    frame.particles = gatherParticles(scene);
    return frame;
}

} // namespace hh
