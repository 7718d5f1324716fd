#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/FieldRange.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class Component;

/// Keeps what game code gives the simulation within what it can take: a non-finite number
/// (NaN, an infinity), which would spread to every body it touches, is refused, and so is a
/// value beyond a refusing range; a value beyond a clamping range, or a vector longer than its
/// cap, is brought within it. Each input of one object has a number below 64: the first
/// refusal or clamp of an input is logged, later ones are not until that input has been given
/// a value within its range.
class InputGuard {
public:
    /// Whether `value` may go on to the simulation (changed when clamped); a refused one is to
    /// be replaced by the last value the caller took. The log line names `owner` and `what`.
    bool take(float& value, unsigned input, const Component& owner, std::string_view what,
              const FieldRange& range = {});
    /// Each element against `range`.
    bool take(Vector3& value, unsigned input, const Component& owner, std::string_view what,
              const FieldRange& range = {});
    /// Finite elements only.
    bool take(const Quaternion& value, unsigned input, const Component& owner,
              std::string_view what);
    /// A finite vector, shortened to `maxLength` when longer (its direction kept).
    bool takeLength(Vector3& value, unsigned input, const Component& owner, std::string_view what,
                    float maxLength);
    /// Any other check of an input: a failed one logs the line `why()` makes, unless that input's
    /// fault is already logged. Returns `good`.
    template <class Why> bool check(bool good, unsigned input, Why&& why) {
        return pass(good, input, good ? std::string() : why());
    }
    /// Whether some input's refusal or clamp stands (it has not been given a good value since).
    bool anyRefused() const { return refused_ != 0; }

private:
    /// Records the input as good, or logs `why` unless its fault is already logged.
    bool pass(bool good, unsigned input, const std::string& why);
    std::uint64_t refused_ = 0; ///< one bit per input whose refusal or clamp is logged
};

/// Whether every value is finite.
template <class... F> bool allFinite(F... values) {
    return (std::isfinite(values) && ...);
}

} // namespace hh
