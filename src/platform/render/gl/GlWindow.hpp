#pragma once

struct SDL_Window;

namespace hh {

struct Screen;

/// The window the game is drawn into and shown in: its size in drawing pixels (more than in
/// its own units on a high-DPI display), its mode, the frame shown at the end of each
/// frame, and the resolution requests the game makes of it.
class GlWindow {
public:
    struct Size {
        int width = 0, height = 0;
    };
    /// Pixels as a request names them are never asked of a window beyond this, either way.
    static constexpr int kMaxRequest = 16384;

    /// Serves `window`, which stays its owner's (the GL context's).
    explicit GlWindow(SDL_Window* window) : window_(window) {}

    /// The size to draw at, in pixels.
    Size drawableSize() const;
    /// The size in the window's own units, those of its mouse events.
    Size size() const;
    bool fullScreen() const;
    /// Minimised or hidden: nothing of it is seen, so nothing is drawn.
    bool minimised() const;

    /// Carries out the game's pending resolution request, if any (a windowed one resizes
    /// the window to that many pixels, a full-screen one takes the desktop's full screen;
    /// a size below 1 or beyond kMaxRequest is refused with a log line), then sets the
    /// screen's current values to what the window is now.
    void apply(Screen& screen);
    /// Shows the frame drawn.
    void swap();
    /// Blocks until an event is waiting (left for the input to read) or `seconds` pass.
    void waitForEvents(double seconds);

private:
    SDL_Window* window_;
};

} // namespace hh
