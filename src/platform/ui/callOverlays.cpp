/*
 * Passes each listener's `onOverlay` to `callGuarded` with its component and the word "overlay";
 * the scene picks the listeners.
 */
#include "platform/ui/callOverlays.hpp"

#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/OverlayListener.hpp"

namespace hh {

void callOverlays(Scene& scene) {
    scene.callListeners<OverlayListener>([](Component& c, OverlayListener& listener) {
        callGuarded(c, "overlay", [&] { listener.onOverlay(); });
    });
}

} // namespace hh
