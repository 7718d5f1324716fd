#pragma once

#include "platform/scene/Fields.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace hh {

class Component;

/// The operations a component declares, in their declared order.
class OperationList : public FieldVisitor {
public:
    void visit(const Field&) override {}
    void visitOperation(const Operation& op) override { operations_.push_back(op); }
    const std::vector<Operation>& operations() const { return operations_; }

    /// Every operation `component` declares.
    static std::vector<Operation> of(Component& component);
    /// The operation of that name, or none.
    static std::optional<Operation> find(Component& component, std::string_view name);

    /// How messages name a kind of argument: "a float", "no argument", ...
    static std::string_view describe(ArgumentKind kind);

private:
    std::vector<Operation> operations_;
};

} // namespace hh
