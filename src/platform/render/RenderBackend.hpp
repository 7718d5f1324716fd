#pragma once

namespace hh {

struct RenderFrame;
struct Screen;

/// What draws the frames: it gets each frame's snapshot after the frame's calls and the
/// overlay. The OpenGL renderer is one; a run without it draws nothing (the reports that
/// drawing makes to components come from the front end either way).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws this frame (and shows it, for a window).
    virtual void present(const RenderFrame& frame) = 0;
    /// Applies a resolution request the game made, setting the screen's current size; the
    /// headless twin takes it as it is.
    virtual void applyScreen(Screen& screen) = 0;
};

} // namespace hh
