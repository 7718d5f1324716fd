#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace hh {

class Component;

/// Keeps non-finite numbers (NaN, infinities) out of the simulation, where one would spread
/// to every body it touches. Each input of one object has a number below 64: the first refusal
/// of an input is logged, later ones are not until that input has been given a finite value.
class FiniteGuard {
public:
    /// Whether `value` may go on to the simulation; a refused value is logged once, naming
    /// `owner` and the input `what`.
    bool accept(float value, unsigned input, const Component& owner, std::string_view what);
    bool accept(Vector3 value, unsigned input, const Component& owner, std::string_view what);
    bool accept(Quaternion value, unsigned input, const Component& owner, std::string_view what);
    /// Whether some input's refusal stands (it has not been given a finite value since).
    bool anyRefused() const { return refused_ != 0; }

private:
    bool pass(bool finite, unsigned input, const Component& owner, std::string_view what);
    std::uint64_t refused_ = 0; ///< one bit per input whose refusal is logged
};

/// Whether every value is finite.
template <class... F> bool allFinite(F... values) {
    return (std::isfinite(values) && ...);
}

} // namespace hh
