#pragma once

#include <algorithm>
#include <limits>

namespace hh {

/// The values a number field accepts, both ends included, and what becomes of the others:
/// refused (the loader refuses the description, naming the field) or clamped to the nearer
/// end (the loader logs one line naming the field and takes the end). A list or vector of
/// numbers applies it to each element.
struct FieldRange {
    enum class Beyond { Refuse, Clamp };
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    Beyond beyond = Beyond::Refuse;

    /// The same ends, with values beyond them clamped instead of refused.
    static constexpr FieldRange clamped(double min, double max) {
        return {min, max, Beyond::Clamp};
    }
    /// Whether `value` lies within the ends (NaN does not).
    constexpr bool holds(double value) const { return value >= min && value <= max; }
    /// `value` brought within the ends.
    constexpr double clamp(double value) const { return std::clamp(value, min, max); }
};

} // namespace hh
