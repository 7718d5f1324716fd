#pragma once

namespace hh {

class Camera;

/// What a component class inherits (beside `Component`) to hear from the renderer about
/// its object's mesh: when it becomes visible or invisible, and when a camera is about to
/// draw it. The calls come from each frame's draw lists (the headless renderer sends them
/// too); only components that inherit it are told.
class RenderListener {
public:
    virtual ~RenderListener() = default;
    virtual void onVisible() {}           ///< its mesh became visible to a camera
    virtual void onInvisible() {}         ///< its mesh is seen by no camera any more
    virtual void onCameraDraw(Camera&) {} ///< a camera is about to draw its mesh

protected:
    RenderListener() = default;
    RenderListener(const RenderListener&) = default;
    RenderListener& operator=(const RenderListener&) = default;
};

} // namespace hh
