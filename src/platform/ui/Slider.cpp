/*
 * Keeps a slider's value within its limits: creation and setting both pass through kept, but only
 * a set that changes the result notifies, bindings before handlers.
 */
#include "platform/ui/Slider.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/GuardedCall.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

void Slider::describeFields(Fields& f) {
    f.field<&Slider::minValue>(*this)
        .field<&Slider::maxValue>(*this)
        .field<&Slider::wholeNumbers>(*this)
        .field<&Slider::interactable>(*this)
        .field("value", value_)
        .field<&Slider::onValueChanged>(*this);
}

void Slider::onCreate() {
    value_ = kept(value_);
}

float Slider::kept(float v) const {
    // NaN would pass through the clamp and never equal value_, so every such set would notify.
    if (std::isnan(v)) v = minValue;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    float next = kept(v);
    if (next == value_) return;
    value_ = next;
    // A handler may set the slider again; later handlers still get this call's value.
    const float changed = value_;
    onValueChanged.run(changed);
    auto handlers = handlers_; // a handler may add or clear handlers
    for (auto& h : handlers)
        callGuarded(*this, "value changed", [&] { h(changed); });
}

} // namespace hh
