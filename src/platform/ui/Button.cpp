#include "platform/ui/Button.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Button::describeFields(Fields& f) {
    f.field<&Button::interactable>(*this);
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    auto handlers = handlers_; // every handler runs, whatever the earlier ones change
    for (auto& h : handlers)
        h();
    return true;
}

} // namespace hh
