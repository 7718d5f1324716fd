#pragma once

#include "platform/core/Log.hpp"

#include <string>

namespace hh {

/// The screen (window) size and mode. Game code requests a resolution; the backend applies
/// it (the headless twin at once) and sets the current values.
struct Screen {
    int width = 1280; ///< pixels, current
    int height = 720; ///< pixels, current
    bool fullScreen = false;

    struct Request {
        int width = 0, height = 0;
        bool fullScreen = false;
    };
    /// The last request not yet applied by the backend, if any.
    bool pending = false;
    Request requested;

    /// Asks for a resolution of `w` × `h` pixels; each request is one log line.
    void requestResolution(int w, int h, bool full) {
        logLine("screen: resolution " + std::to_string(w) + " x " + std::to_string(h) +
                (full ? " full screen" : " windowed"));
        requested = {w, h, full};
        pending = true;
    }
    /// What the headless twin does with a request: take it as it is.
    void applyPending() {
        if (!pending) return;
        width = requested.width;
        height = requested.height;
        fullScreen = requested.fullScreen;
        pending = false;
    }
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

} // namespace hh
