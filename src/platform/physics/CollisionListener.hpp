#pragma once

#include "platform/physics/CollisionReport.hpp"

namespace hh {

/// What a component class inherits (beside `Component`) to hear when a solid collider of
/// its object (or of its body) starts touching another. Only components that inherit it
/// are told; each call is guarded.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void onCollision(const CollisionReport&) = 0; ///< the two have just met

protected:
    CollisionListener() = default;
    CollisionListener(const CollisionListener&) = default;
    CollisionListener& operator=(const CollisionListener&) = default;
};

} // namespace hh
