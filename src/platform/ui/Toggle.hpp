#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/OperationBindings.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace hh {

/// An on/off switch of the user interface. Every change of its value (a click, or code
/// calling `setIsOn`) calls the operations bound in `onValueChanged` (those taking a bool
/// get the new value), then the handlers, each guarded; setting the value it has is silent.
class Toggle : public Component {
public:
    static constexpr std::string_view kType = "Toggle";

    bool interactable = true;
    OperationBindings onValueChanged{OperationBindings::Source::Control,
                                     ArgumentKind::Bool}; ///< called on changes

    void describeFields(Fields& f) override;

    bool isOn() const { return isOn_; }
    /// Sets the value and tells the bindings and handlers when it changed.
    void setIsOn(bool on);
    /// Flips it, as a click does: false (and nothing changes) when it is not interactable or
    /// not active.
    bool click();

    using Handler = std::function<void(bool)>;
    void addHandler(Handler h) { handlers_.push_back(std::move(h)); }
    void clearHandlers() { handlers_.clear(); }

private:
    bool isOn_ = false;
    std::vector<Handler> handlers_;
};

} // namespace hh
