#pragma once

#include "platform/physics/TriggerReport.hpp"

namespace hh {

/// What a component class inherits (beside `Component`) to hear about trigger overlaps of
/// its object: its own trigger colliders', or a trigger its object's collider or body
/// passes through. Only components that inherit it are told; each call is guarded.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void onTriggerEntered(const TriggerReport&) {} ///< an overlap began this step
    virtual void onTriggerStaying(const TriggerReport&) {} ///< it goes on, every step
    virtual void onTriggerLeft(const TriggerReport&) {}    ///< it ended, or a side went away

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
};

} // namespace hh
