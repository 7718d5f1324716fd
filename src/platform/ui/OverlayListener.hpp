#pragma once

namespace hh {

/// What a component class inherits (beside `Component`) to draw into the immediate-mode
/// overlay, which comes after the 3D scene and the laid-out UI. Only components that
/// inherit it are called.
class OverlayListener {
public:
    virtual ~OverlayListener();
    virtual void onOverlay() = 0; ///< the overlay is being drawn

protected:
    OverlayListener() = default;
    OverlayListener(const OverlayListener&) = default;
    OverlayListener& operator=(const OverlayListener&) = default;
};

} // namespace hh
