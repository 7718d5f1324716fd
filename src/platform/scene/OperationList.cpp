/*
 * Collects a component's operations by running its `describeFields` with a visitor that ignores
 * fields, and finds one by name.
 */
#include "platform/scene/OperationList.hpp"

#include "platform/scene/Component.hpp"

namespace hh {

std::vector<Operation> OperationList::of(Component& component) {
    OperationList list;
    Fields fields(list);
    component.describeFields(fields);
    return std::move(list.operations_);
}

// Rebuilds the list on each call, and the first match wins. The returned `call` refers to the
// component, which must outlive it.
std::optional<Operation> OperationList::find(Component& component, std::string_view name) {
    for (Operation& op : of(component))
        if (op.name == name) return std::move(op);
    return std::nullopt;
}

std::string_view OperationList::describe(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Int:
        return "a whole number";
    case ArgumentKind::Float:
        return "a float";
    case ArgumentKind::Bool:
        return "true or false";
    case ArgumentKind::String:
        return "a string";
    case ArgumentKind::Object:
        return "an object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace hh
