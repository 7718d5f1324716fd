/*
 * Backs the operations and reference slots built in Fields.hpp. Failed assignments come back as a
 * Status, while an argument of the wrong kind throws from `std::get`.
 */
#include "platform/scene/Fields.hpp"

#include "platform/scene/SceneObject.hpp"

namespace hh {

SceneObject& objectArgument(const OperationArgument& a) {
    return *std::get<Ref<SceneObject>>(a);
}

Status assignRef(Ref<SceneObject>& ref, SceneObject* target, std::string_view componentType) {
    if (!componentType.empty())
        return Status::failure("a reference to an object names no component");
    ref = Ref<SceneObject>(target);
    return {};
}

// `target` must not be null; `refSlot` handles that case first. A given type name must match
// exactly, and the first component `tryAssign` accepts wins.
Status assignComponentRef(SceneObject* target, std::string_view componentType,
                          const std::function<bool(Component&)>& tryAssign,
                          std::string_view wanted) {
    for (auto& c : target->allComponents()) {
        if (!componentType.empty() && c->typeName() != componentType) continue;
        if (tryAssign(*c)) return {};
    }
    // Asking for "Lamp" where "Light" is wanted ends "has no Lamp component of type Light".
    std::string which = componentType.empty() ? std::string(wanted) : std::string(componentType);
    return Status::failure("object '" + target->name() + "' has no " + which + " component" +
                           (componentType.empty() ? "" : " of type " + std::string(wanted)));
}

} // namespace hh
