/*
 * Finds the overlay among the scene's services and appends text to its list for the frame.
 */
#include "platform/ui/Overlay.hpp"

#include "platform/scene/Component.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

namespace hh {

Overlay& Overlay::of(const Component& component) {
    return component.scene().context().services().get<Overlay>();
}

void Overlay::label(Rect rect, std::string_view text, TextStyle style) {
    // The text is copied, so the caller's buffer may go away afterwards.
    texts_.push_back({rect, std::string(text), style});
}

void Overlay::label(Rect rect, std::string_view text) {
    label(rect, text, TextStyle{});
}

} // namespace hh
