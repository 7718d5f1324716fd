#include "platform/ui/HoldButton.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void HoldButton::describeFields(Fields& f) {
    f.field<&HoldButton::interactable>(*this)
        .field<&HoldButton::onDown>(*this)
        .field<&HoldButton::onHeld>(*this)
        .field<&HoldButton::onUp>(*this)
        .field<&HoldButton::normalColor>(*this)
        .field<&HoldButton::pressedColor>(*this);
}

void HoldButton::onPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    const bool first = pointers_.empty();
    pointers_.insert(e.pointerId);
    if (first) onDown.run();
}

void HoldButton::onPointerUp(const PointerEvent& e) {
    // Only a pointer that pressed it counts: one pressed while it was not interactable
    // lets go of nothing.
    if (pointers_.erase(e.pointerId) == 0 || !pointers_.empty()) return;
    onUp.run();
}

void HoldButton::onFrame() {
    if (held()) onHeld.run();
}

void HoldButton::onDisabled() {
    if (!held()) return;
    pointers_.clear();
    onUp.run();
}

} // namespace hh
