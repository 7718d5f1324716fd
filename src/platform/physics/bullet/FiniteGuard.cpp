/*
 * Tests values for NaN and infinity and remembers refusals as bits in one word, so that a bad
 * value set on every step logs one line, not thousands. Each accept overload reduces its value to
 * one finite-or-not answer for pass; a vector or quaternion fails as a whole.
 */
#include "platform/physics/bullet/FiniteGuard.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cmath>
#include <string>

namespace hh {

bool FiniteGuard::accept(float value, unsigned input, const Component& owner,
                         std::string_view what) {
    return pass(std::isfinite(value), input, owner, what);
}

bool FiniteGuard::accept(Vector3 v, unsigned input, const Component& owner, std::string_view what) {
    return pass(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), input, owner, what);
}

bool FiniteGuard::accept(Quaternion q, unsigned input, const Component& owner,
                         std::string_view what) {
    return pass(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w),
                input, owner, what);
}

bool FiniteGuard::pass(bool finite, unsigned input, const Component& owner, std::string_view what) {
    // The remainder keeps the shift within the word's width; input 66 would share bit 2 with input
    // 2.
    const std::uint64_t bit = std::uint64_t{1} << (input % 64);
    if (finite) {
        // Clearing the bit lets a later refusal of this input be logged again.
        refused_ &= ~bit;
        return true;
    }
    if (refused_ & bit) return false;
    refused_ |= bit;
    logLine("Physics refused a non-finite " + std::string(what) + " for " + owner.typeName() +
            " on '" + (owner.hasObject() ? owner.object().name() : std::string()) +
            "'; it keeps its last finite value");
    return false;
}

} // namespace hh
