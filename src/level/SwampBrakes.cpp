/*
 * Keeps one entry per truck with a count of the swamps it is in. `entered` opens the entry or
 * raises the count, and `left` lowers it and hands the stored brake power back at zero.
 */
#include "level/SwampBrakes.hpp"

#include <algorithm>

namespace hh {

SwampBrakes::Held* SwampBrakes::find(const VehicleController2017& truck) {
    // Trucks that are gone leave nothing to give back.
    std::erase_if(held_, [](const Held& h) { return !h.truck; });
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.truck.get() == &truck; });
    return it == held_.end() ? nullptr : &*it;
}

void SwampBrakes::entered(VehicleController2017& truck) {
    if (Held* h = find(truck)) {
        ++h->depth;
        return;
    }
    // Read only on the first entry, as later ones may see a forced value. A truck with brake power
    // 40 entering two swamps gets nothing back from the first `left` and 40 from the second.
    held_.push_back({Ref<VehicleController2017>(&truck), 1, truck.brakePower});
}

std::optional<float> SwampBrakes::left(VehicleController2017& truck) {
    Held* h = find(truck);
    if (!h) return std::nullopt;
    if (--h->depth > 0) return std::nullopt;
    // Copied out first, because `h` points into the vector and the erase invalidates it.
    float before = h->brakeBefore;
    std::erase_if(held_, [&](const Held& x) { return &x == h; });
    return before;
}

int SwampBrakes::depth(const VehicleController2017& truck) const {
    for (const Held& h : held_)
        if (h.truck.get() == &truck) return h.depth;
    return 0;
}

} // namespace hh
