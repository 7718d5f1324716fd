#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/frontend/DrawList.hpp"
#include "platform/render/frontend/MeshLibrary.hpp"
#include "platform/render/frontend/RenderFrame.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hh {

class Camera;
class Component;
class MeshRenderer;
class RenderListener;
class Scene;
class SceneObject;

/// The renderer's CPU side for one scene: each frame it builds one draw list per enabled
/// camera (culled by view volume, layer and per-layer distance; sorted), and from those
/// lists tells render listeners when their mesh becomes visible, invisible, and when a
/// camera is about to draw it. Headless and drawing runs send the same reports.
class RenderFrontend : public SceneSystem {
public:
    /// Made by the scene on first use (`scene.system<RenderFrontend>()`).
    explicit RenderFrontend(Scene& scene);

    /// The world-space bounding sphere the frontend culls a renderer by: its mesh's box
    /// (read through `meshes`) scaled by the object's world scale; a mesh not known there
    /// is taken as a unit box around the object's origin.
    struct Bounds {
        Vector3 center;
        float radius = 0;
    };
    static Bounds boundsOf(const MeshRenderer& renderer, MeshLibrary* meshes = nullptr);

    /// The draw list of `camera` over `renderers` (those the camera does not see are left
    /// out), their bounds read through `meshes` when given. No component is called.
    static DrawList buildList(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                              MeshLibrary* meshes = nullptr);

    /// Builds this frame's lists for the scene's enabled cameras (in creation order), then
    /// delivers the visibility reports and the camera-draw calls, each call guarded.
    void present(Scene& scene);

    /// This frame's lists, one per enabled camera.
    const std::vector<DrawList>& drawLists() const { return lists_; }

    /// The render listeners of each object, with the components they are.
    using Listeners =
        std::unordered_map<const SceneObject*, std::vector<std::pair<Component*, RenderListener*>>>;

    /// Renders `camera` now (Camera::render): builds its list, makes the camera-draw calls
    /// of what it sees, and, when it has a live target texture, records the view for this
    /// frame's drawing (after any view rendered during those calls, which it may sample).
    void renderNow(Scene& scene, Camera& camera);
    /// The views rendered on demand during this frame, in the order they are to be drawn.
    const std::vector<RenderView>& offscreenViews() const { return offscreen_; }

private:
    struct Seen {
        const MeshRenderer* key = nullptr; ///< identity only; `renderer` says if it lives
        Ref<MeshRenderer> renderer;
        Ref<SceneObject> owner;
    };
    static Listeners listenersOf(Scene& scene);
    static std::vector<MeshRenderer*> drawnRenderers(const Scene& scene,
                                                     std::vector<Camera*>* cameras);
    /// The camera-draw calls of `list`: once per renderer, each guarded.
    static void tellCameraDraw(const Listeners& listeners, const DrawList& list);

    MeshLibrary meshes_;
    std::vector<DrawList> lists_;
    std::vector<RenderView> offscreen_;
    std::uint64_t offscreenFrame_ = 0; ///< the frame `offscreen_` belongs to
    std::vector<Seen> visible_;        ///< in any list last frame, in order of first appearance
};

} // namespace hh
