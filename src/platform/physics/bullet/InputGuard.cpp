/*
 * Checks each number given to the physics and remembers, one bit per input, which inputs have a
 * logged fault. Each public check sorts its value into good, non-finite or out of range, builds
 * the log text and hands the verdict to `pass`, which alone touches the bits and writes the log. A
 * clamped value is recorded as a fault yet still goes on to the simulation, so the clamping
 * branches ignore what `pass` returns and give back true themselves.
 */
#include "platform/physics/bullet/InputGuard.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <array>
#include <charconv>

namespace hh {

namespace {

/// The shortest text that reads back as the same number: a float of 1e38 is 1e+38, not
/// 9.99999968e+37.
template <class T> std::string number(T value) {
    // 32 characters are enough: the longest shortest-form double, such as
    // -1.7976931348623157e+308, takes 24.
    std::array<char, 32> text{};
    auto [end, ec] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

std::string rangeText(const FieldRange& r) {
    // An infinite end is left out of the text: 0 to infinity reads "at least 0".
    if (!std::isfinite(r.max)) return "at least " + number(r.min);
    if (!std::isfinite(r.min)) return "at most " + number(r.max);
    return number(r.min) + " to " + number(r.max);
}

std::string vectorText(Vector3 v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

/// "for RigidBody on 'Crate'"
std::string whose(const Component& owner) {
    return "for " + owner.typeName() + " on '" +
           (owner.hasObject() ? owner.object().name() : std::string()) + "'";
}

std::string nonFinite(const Component& owner, std::string_view what) {
    return "Physics refused a non-finite " + std::string(what) + " " + whose(owner) +
           "; it keeps its last finite value";
}

std::string beyond(const Component& owner, std::string_view what, const std::string& value,
                   const FieldRange& range, const std::string& taken) {
    // With a clamping range from 0 up, a drag of -1 gives: Physics clamped the drag -1 for
    // RigidBody on 'Crate' (at least 0); it takes 0.
    std::string line =
        "Physics " +
        std::string(range.beyond == FieldRange::Beyond::Refuse ? "refused" : "clamped") + " the " +
        std::string(what) + " " + value + " " + whose(owner) + " (" + rangeText(range) + ")";
    return line + (range.beyond == FieldRange::Beyond::Refuse ? "; it keeps its last accepted value"
                                                              : "; it takes " + taken);
}

} // namespace

bool InputGuard::take(float& value, unsigned input, const Component& owner, std::string_view what,
                      const FieldRange& range) {
    if (!std::isfinite(value)) return pass(false, input, nonFinite(owner, what));
    if (range.holds(value)) return pass(true, input, {});
    const float clamped = static_cast<float>(range.clamp(value));
    // Logged before `value` is overwritten, so that the line can show both the number given and
    // the one taken.
    pass(false, input, beyond(owner, what, number(value), range, number(clamped)));
    if (range.beyond == FieldRange::Beyond::Refuse) return false;
    value = clamped;
    return true;
}

bool InputGuard::take(Vector3& value, unsigned input, const Component& owner, std::string_view what,
                      const FieldRange& range) {
    if (!allFinite(value.x, value.y, value.z)) return pass(false, input, nonFinite(owner, what));
    if (range.holds(value.x) && range.holds(value.y) && range.holds(value.z))
        return pass(true, input, {});
    // Each element is clamped by itself, so the direction may change: within -10 to 10, (20, 5, 0)
    // becomes (10, 5, 0). `takeLength` is the one that keeps the direction.
    auto clamp = [&](float c) { return static_cast<float>(range.clamp(c)); };
    const Vector3 clamped{clamp(value.x), clamp(value.y), clamp(value.z)};
    pass(false, input, beyond(owner, what, vectorText(value), range, vectorText(clamped)));
    if (range.beyond == FieldRange::Beyond::Refuse) return false;
    value = clamped;
    return true;
}

bool InputGuard::take(const Quaternion& q, unsigned input, const Component& owner,
                      std::string_view what) {
    const bool finite = allFinite(q.x, q.y, q.z, q.w);
    return pass(finite, input, finite ? std::string() : nonFinite(owner, what));
}

bool InputGuard::takeLength(Vector3& value, unsigned input, const Component& owner,
                            std::string_view what, float maxLength) {
    if (!allFinite(value.x, value.y, value.z)) return pass(false, input, nonFinite(owner, what));
    // In doubles: the length of a vector of large floats overflows a float.
    const double length = std::sqrt(double(value.x) * value.x + double(value.y) * value.y +
                                    double(value.z) * value.z);
    // A zero vector leaves here too when the cap is zero or more, so the division below never
    // meets a length of 0.
    if (length <= maxLength) return pass(true, input, {});
    // For example (30, 40, 0) with a cap of 5 has length 50, so the scale is 0.1 and the result
    // (3, 4, 0).
    const float scale = static_cast<float>(maxLength / length);
    const Vector3 shortened{value.x * scale, value.y * scale, value.z * scale};
    pass(false, input,
         "Physics clamped the " + std::string(what) + " " + vectorText(value) + " " + whose(owner) +
             " (at most " + number(maxLength) + " long); it takes " + vectorText(shortened));
    value = shortened;
    return true;
}

bool InputGuard::pass(bool good, unsigned input, const std::string& why) {
    const std::uint64_t bit = std::uint64_t{1} << (input % 64);
    if (good) {
        // A good value re-arms the log: NaN, NaN, 1, NaN on one input writes two lines, for the
        // first and the last NaN.
        refused_ &= ~bit;
        return true;
    }
    if (refused_ & bit) return false;
    refused_ |= bit;
    logLine(why);
    return false;
}

} // namespace hh
