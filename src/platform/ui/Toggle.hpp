#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/OperationBindings.hpp"

#include <string_view>

namespace hh {

/// An on/off switch of the user interface. Every change of its state calls the operations
/// bound in `onValueChanged`, each with the argument the scene wrote for it, guarded.
class Toggle : public Component {
public:
    static constexpr std::string_view kType = "Toggle";

    OperationBindings onValueChanged; ///< called after each change of the state

    void describeFields(Fields& f) override;

    bool isOn() const { return isOn_; }
    /// Switches it; the bound operations run only when the state changed.
    void setIsOn(bool on);

private:
    bool isOn_ = false;
};

} // namespace hh
