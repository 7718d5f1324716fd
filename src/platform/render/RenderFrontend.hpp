#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <vector>

namespace hh {

class Camera;
class MeshRenderer;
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

private:
    struct Seen {
        const MeshRenderer* key = nullptr; ///< identity only; `renderer` says if it lives
        Ref<MeshRenderer> renderer;
        Ref<SceneObject> owner;
    };
    MeshLibrary meshes_;
    std::vector<DrawList> lists_;
    std::vector<Seen> visible_; ///< in any list last frame, in order of first appearance
};

} // namespace hh
