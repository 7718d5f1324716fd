#pragma once

#include "platform/scene/Fields.hpp"

#include <nlohmann/json.hpp>

namespace hh {

/// Writes a component's fields as a description's "fields" object, in the form the loader
/// reads back: rotations as Euler angles in degrees, colours as [r, g, b, a], enumerations
/// by value name. References are written as null (an object's id is the scene's, not the
/// component's, to name), and so are operation bindings, as empty lists.
class FieldWriter : public FieldVisitor {
public:
    void visit(const Field& field) override;
    /// The fields written so far.
    const nlohmann::json& fields() const { return fields_; }

    /// One field's value as a description writes it.
    static nlohmann::json value(const FieldSlot& slot);

    /// The fields of a component as its `describeFields` declares them.
    static nlohmann::json of(Component& component);

private:
    nlohmann::json fields_ = nlohmann::json::object();
};

} // namespace hh
