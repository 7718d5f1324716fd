#pragma once

#include "platform/ui/PointerEvent.hpp"

namespace hh {

/// What a component class inherits (beside `Component`) to hear the pointer on its object's
/// rectangle: a press on it, then every move and the release of that pointer, wherever the
/// pointer has gone by then. Only active, enabled components are called.
class PointerListener {
public:
    virtual ~PointerListener();
    virtual void onPointerDown(const PointerEvent&) {} ///< pressed on the element
    virtual void onDrag(const PointerEvent&) {}        ///< moved while pressed on it
    virtual void onPointerUp(const PointerEvent&) {}   ///< released after a press on it

protected:
    PointerListener() = default;
    PointerListener(const PointerListener&) = default;
    PointerListener& operator=(const PointerListener&) = default;
};

} // namespace hh
