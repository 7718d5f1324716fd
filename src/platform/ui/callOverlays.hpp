#pragma once

namespace hh {

class Scene;

/// Makes a frame's overlay calls: `onOverlay` on every started, active and enabled
/// component that is an `OverlayListener`, in creation order, each call guarded.
void callOverlays(Scene& scene);

} // namespace hh
