// The window in the browser: the page's canvas. The page decides its size (web/shell.html
// lays it over the whole viewport, inside the safe areas), so the game's resolution
// requests do not resize it: a windowed one is left to the page, a full-screen one asks
// the page to enter the browser's full screen, which web/page.js does on the player's next
// touch, click or key (browsers grant it only inside one). Each frame the canvas's drawing
// size is brought to its size on the page times the pixel ratio (CanvasSize), before
// anything is laid out or drawn, so a resize or a rotation is followed within a frame.
#include "platform/render/gl/GlWindow.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/gl/CanvasSize.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hh {
namespace {

constexpr const char* kCanvas = "#canvas";

/// What was said about requests, so each kind is said once.
bool toldWindowed = false, toldFullScreen = false;
/// Whether SDL's own resize handling was taken off the canvas.
bool sizedByPage = false;

/// SDL's browser driver sets the canvas to its page size times the full pixel ratio at each
/// resize of the page; the size is kept here instead, so SDL's handler is taken away.
void takeSizing() {
    if (sizedByPage) return;
    sizedByPage = true;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

/// Brings the canvas's drawing size and SDL's idea of the window's size (in CSS pixels, the
/// units of its mouse events) to the page's layout.
void fitToPage(SDL_Window* window) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const CanvasSize wanted =
        CanvasSize::fit(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    const int pointsWidth = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int pointsHeight = std::max(1, static_cast<int>(std::lround(cssHeight)));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // SDL's driver sets the canvas too when its window is resized, so the canvas is set after.
    if (w != pointsWidth || h != pointsHeight) SDL_SetWindowSize(window, pointsWidth, pointsHeight);
    int drawnWidth = 0, drawnHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &drawnWidth, &drawnHeight);
    if (drawnWidth != wanted.width || drawnHeight != wanted.height)
        emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
}

} // namespace

GlWindow::Size GlWindow::drawableSize() const {
    Size s;
    emscripten_get_canvas_element_size(kCanvas, &s.width, &s.height);
    return s;
}

GlWindow::Size GlWindow::size() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

bool GlWindow::fullScreen() const {
    return EM_ASM_INT({
               return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0;
           }) != 0;
}

bool GlWindow::minimised() const {
    // A hidden page gets no frames from the browser at all.
    return false;
}

void GlWindow::apply(Screen& screen) {
    takeSizing();
    if (screen.pending) {
        const Screen::Request r = screen.requested;
        screen.pending = false;
        if (r.fullScreen) {
            if (!toldFullScreen)
                logLine("screen: full screen is the page's, entered at the next touch, click "
                        "or key");
            toldFullScreen = true;
            EM_ASM({
                if (Module.hhRequestFullScreen) Module.hhRequestFullScreen();
            });
        } else if (!toldWindowed) {
            logLine("screen: in the page the page's size is drawn; a window of " +
                    std::to_string(r.width) + " x " + std::to_string(r.height) + " is left to it");
            toldWindowed = true;
        }
    }
    fitToPage(window_);
    const Size now = drawableSize();
    screen.width = now.width;
    screen.height = now.height;
    screen.fullScreen = fullScreen();
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::waitForEvents(double) {}

} // namespace hh
