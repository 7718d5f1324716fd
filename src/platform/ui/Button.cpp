/*
 * Publishes a button's settings as fields and turns an accepted click into its bound operations,
 * then its code handlers.
 */
#include "platform/ui/Button.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/GuardedCall.hpp"

namespace hh {

void Button::describeFields(Fields& f) {
    f.field<&Button::interactable>(*this)
        .field<&Button::onClick>(*this)
        .field<&Button::normalColor>(*this)
        .field<&Button::pressedColor>(*this)
        .field<&Button::disabledColor>(*this);
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.run();
    auto handlers = handlers_; // every handler runs, whatever the earlier ones change
    for (auto& h : handlers)
        callGuarded(*this, "click", h);
    // The click counts as accepted even when nothing was bound or a handler failed.
    return true;
}

} // namespace hh
