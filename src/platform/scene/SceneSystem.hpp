#pragma once

namespace hh {

/// A per-scene service that backends hang off the frame (the physics world, the renderer's
/// scene state). Made on demand by `Scene::system<T>()`, destroyed with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// One fixed step, after every component's physics-step call: simulate, then report.
    virtual void physicsStep(float /*seconds*/) {}
    /// After the after-frame calls, before drawing (interpolated poses, visibility).
    virtual void beforeRender() {}
};

} // namespace hh
