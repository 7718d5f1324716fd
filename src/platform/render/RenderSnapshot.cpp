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
        if (list.camera) view.eye = list.camera->transform().position();
        if (list.camera) view.post = gatherPostEffects(*list.camera);
        frame.views.push_back(std::move(view));
    }
    frame.lighting = gatherLighting(scene);
    frame.particles = gatherParticles(scene);
    return frame;
}

} // namespace hh
