#include "platform/ui/Toggle.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Toggle::describeFields(Fields& f) {
    f.field("isOn", isOn_).field<&Toggle::onValueChanged>(*this);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.run();
}

} // namespace hh
