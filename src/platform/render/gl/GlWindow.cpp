#include "platform/render/gl/GlWindow.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Screen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hh {

GlWindow::Size GlWindow::drawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

GlWindow::Size GlWindow::size() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

bool GlWindow::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool GlWindow::minimised() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void GlWindow::apply(Screen& screen) {
    if (screen.pending) {
        const Screen::Request r = screen.requested;
        screen.pending = false;
        if (r.fullScreen) {
            // The window first covers its display itself: full screen is the window
            // manager's to carry out, and without one (a bare X server) the window would
            // keep its size while SDL reports the display's, so the frame would be drawn
            // at a size its surface does not have.
            SDL_Rect display;
            if (!fullScreen() &&
                SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
                if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
                SDL_SetWindowPosition(window_, display.x, display.y);
                SDL_SetWindowSize(window_, display.w, display.h);
            }
            // The desktop's own mode: no mode switch, the size asked for is the display's.
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                logLine(std::string("screen: full screen refused: ") + SDL_GetError());
        } else if (r.width < 1 || r.height < 1 || r.width > kMaxRequest || r.height > kMaxRequest) {
            logLine("screen: a window of " + std::to_string(r.width) + " x " +
                    std::to_string(r.height) + " pixels refused");
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
            // The request is in pixels; the window is sized in its own units.
            const Size points = size(), pixels = drawableSize();
            const double scale = pixels.width > 0 && points.width > 0
                                     ? static_cast<double>(points.width) / pixels.width
                                     : 1.0;
            SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(r.width * scale))),
                              std::max(1, static_cast<int>(std::lround(r.height * scale))));
        }
    }
    const Size now = drawableSize();
    screen.width = now.width;
    screen.height = now.height;
    screen.fullScreen = fullScreen();
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::waitForEvents(double seconds) {
    const int ms = static_cast<int>(std::clamp(seconds, 0.0, 10.0) * 1000);
    // With no event to fill, the event stays queued for the input backend.
    SDL_WaitEventTimeout(nullptr, ms);
}

} // namespace hh
