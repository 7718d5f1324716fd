#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Fields.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Component;

/// One call a scene binds to a control: an operation of a component, with the argument the
/// scene wrote (or, for a control that passes its own value, none yet).
struct OperationBinding {
    Ref<Component> target;
    std::string operation; ///< "Type.Operation", for messages
    ArgumentKind kind = ArgumentKind::None;
    OperationArgument argument;
    std::function<void(const OperationArgument&)> call;
};

/// A control's list of bound operations (a button's `onClick`, a slider's
/// `onValueChanged`), a scene field the loader checks like any other. Descriptions write a
/// list of {"target": id, "component": type, "operation": name, "argument": value}; dumps
/// write it as an empty list, as they write references as null.
class OperationBindings {
public:
    /// Where the argument of each call comes from.
    enum class Source {
        Scene,  ///< written in the binding: none, or one of the operation's kind
        Control ///< the control's own value; operations take a value of its kind or nothing
    };
    /// `passes`: the kind of value a control passes (a slider a float, a toggle a bool).
    explicit OperationBindings(Source source = Source::Scene,
                               ArgumentKind passes = ArgumentKind::Float)
        : source_(source), passes_(passes) {}

    Source source() const { return source_; }
    /// What a control passes to the operations that take an argument.
    ArgumentKind passes() const { return passes_; }
    const std::vector<OperationBinding>& bindings() const { return bindings_; }
    void set(std::vector<OperationBinding> bindings) { bindings_ = std::move(bindings); }
    void add(OperationBinding binding) { bindings_.push_back(std::move(binding)); }

    /// Calls each bound operation in order, each guarded: one that throws (or whose
    /// component is gone) is a log line and the rest still run. `value` is what a control
    /// passes to operations taking an argument of its kind.
    void run(std::optional<OperationArgument> value = std::nullopt) const;

private:
    Source source_;
    ArgumentKind passes_;
    std::vector<OperationBinding> bindings_;
};

} // namespace hh
