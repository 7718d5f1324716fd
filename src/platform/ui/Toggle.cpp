/*
 * Holds an on/off state that clicks and code both change through `setIsOn`, the one place that
 * notifies.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/GuardedCall.hpp"

namespace hh {

void Toggle::describeFields(Fields& f) {
    f.field("isOn", isOn_)
        .field<&Toggle::interactable>(*this)
        .field<&Toggle::onValueChanged>(*this);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before notifying, so a handler reading `isOn` sees the new value and setting it again
    // does nothing.
    isOn_ = on;
    onValueChanged.run(on);
    auto handlers = handlers_; // a handler may add or clear handlers
    for (auto& h : handlers)
        callGuarded(*this, "value changed", [&] { h(on); });
}

bool Toggle::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

} // namespace hh
