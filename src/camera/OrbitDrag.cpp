#include "camera/OrbitDrag.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Fields.hpp"

#include <algorithm>

namespace hh {

void OrbitDrag::describeFields(Fields& f) {
    f.field<&OrbitDrag::orbit>(*this).field<&OrbitDrag::sweep>(*this);
}

void OrbitDrag::onPointerDown(const PointerEvent&) {
    if (orbit) orbit->hold(true);
}

void OrbitDrag::onDrag(const PointerEvent& e) {
    if (!orbit) return;
    const float width = static_cast<float>(std::max(engine().screen().width, 1));
    // The truck turns with the finger: a drag to the right carries the view round to its left.
    orbit->turn(e.delta.x / width * sweep);
}

void OrbitDrag::onPointerUp(const PointerEvent&) {
    if (orbit) orbit->hold(false);
}

} // namespace hh
