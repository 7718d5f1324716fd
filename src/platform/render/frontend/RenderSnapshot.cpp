/*
 * Builds one RenderFrame out of the scene, the draw lists, the screen and the quality settings.
 * Each draw list becomes a view filled in from its camera, and the view's target decides whether
 * it joins the offscreen views or those for the screen. Lights are gathered after the views,
 * because ranking them needs a view's eye. The frame keeps a pointer to the scene, so the scene
 * must outlive it.
 */
#include "platform/render/frontend/RenderSnapshot.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/frontend/ParticleSimulation.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

RenderFrame takeRenderFrame(const Scene& scene, const std::vector<DrawList>& lists,
                            const Screen& screen, const QualitySettings& quality) {
    RenderFrame frame;
    frame.scene = &scene;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.qualityLevel = quality.level();
    // Views rendered on demand first, then enabled cameras with a live target texture, which
    // draw into it rather than to the screen.
    if (const auto* frontend = scene.findSystem<RenderFrontend>())
        frame.offscreen = frontend->offscreenViews();
    for (const DrawList& list : lists) {
        RenderView view;
        view.list = list;
        view.pixelLightCount = quality.pixelLightCount;
        if (list.camera) view.eye = list.camera->transform().position();
        if (const Camera* camera = list.camera.get()) {
            view.cullingMask = static_cast<std::uint32_t>(camera->cullingMask);
            view.background = camera->backgroundColor;
            view.clearToSky = camera->clearFlags == Camera::ClearFlags::Skybox;
            view.target = camera->targetTexture;
        }
        if (list.camera) view.post = gatherPostEffects(*list.camera);
        if (view.target)
            frame.offscreen.push_back(std::move(view));
        else
            frame.views.push_back(std::move(view));
    }
    // Lights are ranked for the main camera (else the first), the view that counts most.
    const RenderView* ranker = frame.views.empty() ? nullptr : &frame.views.front();
    // The ranker points into frame.views, so no view may be added from here on until it has been
    // used. A main camera with a target texture is not found here, as its view went to the
    // offscreen ones.
    for (const RenderView& view : frame.views)
        if (view.list.camera && view.list.camera->isMain) {
            ranker = &view;
            break;
        }
    // With no view for the screen, the lights are ranked from a default Vector3.
    frame.lighting = gatherLighting(scene, ranker ? ranker->eye : Vector3{});
    frame.particles = gatherParticles(scene);
    return frame;
}

} // namespace hh
