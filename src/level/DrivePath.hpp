#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>
#include <vector>

namespace hh {

/// The line a level's course is meant to be driven along: waypoints in driving order, from
/// the start to the finish. The autopilot follows it; the level itself never reads it.
class DrivePath : public Component {
public:
    static constexpr std::string_view kType = "DrivePath";

    List<Ref<SceneObject>> waypoints; ///< in driving order; empty: the object's own children
    float cruiseSpeed = 12;           ///< m/s to aim for on straight, level ground, default 12
    float cornerSpeed = 6;            ///< m/s to slow to for the sharpest bends, default 6

    void describeFields(Fields& f) override;

    /// World positions of the waypoints in driving order (unset or destroyed ones skipped).
    std::vector<Vector3> points() const;
};

} // namespace hh
