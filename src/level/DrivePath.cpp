/*
 * Supplies the driving line as world positions, read afresh from the scene objects at each call of
 * points().
 */
#include "level/DrivePath.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace hh {

void DrivePath::describeFields(Fields& f) {
    f.field<&DrivePath::waypoints>(*this)
        .field<&DrivePath::cruiseSpeed>(*this, {0, 100})
        .field<&DrivePath::cornerSpeed>(*this, {0, 100});
}

std::vector<Vector3> DrivePath::points() const {
    std::vector<Vector3> out;
    // A list with entries wins even when none of them is set: the result is then empty and the
    // children are not used.
    if (waypoints.size() > 0) {
        for (const Ref<SceneObject>& w : waypoints)
            if (w) out.push_back(w->transform().position());
        return out;
    }
    for (const SceneObject* child : object().children())
        out.push_back(child->transform().position());
    return out;
}

} // namespace hh
