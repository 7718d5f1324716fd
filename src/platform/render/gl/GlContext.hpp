#pragma once

#include "platform/core/Result.hpp"

#include <memory>

struct SDL_Window;

namespace hh {

/// An OpenGL context on a hidden SDL window: 3.3 core, or OpenGL ES 3.0 when asked. With
/// `offscreen` (or when there is no display) it runs on SDL's offscreen video driver, which
/// needs no display server. GL functions are reached through libepoxy once it is current.
class GlContext {
public:
    struct Options {
        int width = 1280, height = 720;
        bool gles = false;
        bool offscreen = true;
    };

    [[nodiscard]] static Result<std::unique_ptr<GlContext>> open(const Options& options);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool gles() const { return gles_; }

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
};

} // namespace hh
