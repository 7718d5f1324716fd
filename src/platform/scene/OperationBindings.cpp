#include "platform/scene/OperationBindings.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GuardedCall.hpp"

namespace hh {

void OperationBindings::run(std::optional<OperationArgument> value) const {
    // A copy: a call may load a scene or change the control's own list.
    std::vector<OperationBinding> calls = bindings_;
    for (const OperationBinding& b : calls) {
        Component* target = b.target.get();
        if (!target) {
            logLine("Cannot call " + b.operation + ": its component is gone");
            continue;
        }
        OperationArgument argument = b.argument;
        if (source_ == Source::Control && b.kind == passes_ && value) argument = *value;
        callGuarded(*target, b.operation, [&] { b.call(argument); });
    }
}

} // namespace hh
