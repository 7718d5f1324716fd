#pragma once

#include "platform/core/Result.hpp"

#include <memory>

struct SDL_Window;

namespace hh {

/// An OpenGL context on an SDL window: 3.3 core, or OpenGL ES 3.0 when asked. By default the
/// window is hidden and, with `offscreen` (or when there is no display), on SDL's offscreen
/// video driver, which needs no display server. With `window` it is a window the player
/// sees: shown, resizable, high-DPI aware, its frames swapped in step with the display. GL
/// functions are reached through libepoxy once it is current.
class GlContext {
public:
    struct Options {
        int width = 1280, height = 720; ///< the window's first size, in its own units
        bool gles = false;
        bool offscreen = true;
        bool window = false; ///< a visible window on the display (`offscreen` is ignored)
    };

    [[nodiscard]] static Result<std::unique_ptr<GlContext>> open(const Options& options);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool gles() const { return gles_; }
    /// The window the context draws into (hidden unless opened as a window).
    SDL_Window* window() const { return window_; }
    /// Whether swapping a frame waits for the display (vsync was granted).
    bool vsync() const { return vsync_; }

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
};

} // namespace hh
