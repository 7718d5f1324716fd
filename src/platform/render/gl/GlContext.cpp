#include "platform/render/gl/GlContext.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace hh {

Result<std::unique_ptr<GlContext>> GlContext::open(const Options& options) {
    using Out = Result<std::unique_ptr<GlContext>>;
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (options.window) {
        // An offscreen context made earlier in this process left its driver as the hint.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else if ((options.offscreen || noDisplay) && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL would turn SIGINT and SIGTERM into a quit event that only an event poll sees,
    // and a headless run polls none: the program's own handlers (StopSignals) take them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Out::failure(std::string("OpenGL: SDL video did not start: ") + SDL_GetError());
    std::unique_ptr<GlContext> c(new GlContext());
    c->gles_ = options.gles;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    // Without a window the frame is drawn into the renderer's own framebuffer: the hidden
    // window's surface is never drawn into, so it is the smallest there is, with no depth
    // (at the frame's size it would hold a colour and a depth buffer of it for nothing).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.window ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, options.window ? 1 : 0);
    const Uint32 flags = options.window ? SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN |
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI
                                        : SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    const int at = options.window ? SDL_WINDOWPOS_CENTERED : SDL_WINDOWPOS_UNDEFINED;
    c->window_ = SDL_CreateWindow(options.window ? "Hill Haul" : "hillhaul", at, at,
                                  options.window ? options.width : 1,
                                  options.window ? options.height : 1, flags);
    if (!c->window_) return Out::failure(std::string("OpenGL: no window: ") + SDL_GetError());
    c->context_ = SDL_GL_CreateContext(c->window_);
    const char* kind = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!c->context_)
        return Out::failure(std::string("OpenGL: no ") + kind + " context (video driver '" +
                            (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                            "'): " + SDL_GetError());
    if (SDL_GL_MakeCurrent(c->window_, c->context_) != 0)
        return Out::failure(std::string("OpenGL: context not made current: ") + SDL_GetError());
    if (options.window) c->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return Out(std::move(c));
}

GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace hh
