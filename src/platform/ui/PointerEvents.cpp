#include "platform/ui/PointerEvents.hpp"

#include "platform/scene/GuardedCall.hpp"

namespace hh {

void PointerEvents::dispatch(Kind kind, const PointerEvent& e) {
    // A copy: a handler may add entries or hide the element.
    const std::vector<Entry> now = entries;
    for (const Entry& entry : now)
        if (entry.kind == kind)
            for (const Handler& h : entry.handlers)
                callGuarded(*this, "pointer", [&] { h(e); });
}

} // namespace hh
