#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A wide view that circles the truck slowly, further out and higher than the chase camera,
/// always looking at it, and never lower than `clearance` over the ground. While it is the active
/// view its `dragSurface` is shown, a drag on which turns it round by hand (`OrbitDrag`); it goes
/// on circling once the finger lifts.
class OrbitCamera : public Component {
public:
    static constexpr std::string_view kType = "OrbitCamera";

    Ref<SceneObject> target;      ///< the truck; unset: the object tagged "Player"
    float distance = 22;          ///< horizontal metres from the truck
    float height = 9;             ///< metres above the truck
    float speed = 10;             ///< degrees per second it circles on its own
    float lookHeight = 1;         ///< metres above the truck's origin it looks at
    float clearance = 2;          ///< metres it stays above the ground at least
    Ref<SceneObject> dragSurface; ///< shown while this view is; optional

    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onDisabled() override;
    void onAfterFrame() override;

    /// Turns the view round the truck by `degrees` at once.
    void turn(float degrees);
    /// Holds the circling still (a finger on the drag surface) or lets it go on.
    void hold(bool held) { held_ = held; }
    /// The view's angle round the truck, degrees (0: on the -z side of it, looking along +z).
    float angle() const { return angle_; }

private:
    float angle_ = 0;
    bool held_ = false;
    Ref<TerrainCollider> ground_;
    bool groundLooked_ = false;
};

} // namespace hh
