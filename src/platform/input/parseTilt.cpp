/*
 * Reads one number per pass from a view that shrinks past each comma, and writes the result once
 * all three are accepted.
 */
#include "platform/input/parseTilt.hpp"

#include <charconv>
#include <cmath>

namespace hh {

bool parseTilt(std::string_view s, Vector3& out) {
    constexpr float kMaxTilt = 16;
    float v[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::size_t end = i < 2 ? s.find(',') : s.size();
        if (end == std::string_view::npos) return false;
        auto [p, ec] = std::from_chars(s.data(), s.data() + end, v[i]);
        // The number must fill its field: "1, 2,3" fails on the space.
        if (ec != std::errc() || p != s.data() + end || !std::isfinite(v[i]) ||
            std::fabs(v[i]) > kMaxTilt)
            return false;
        s.remove_prefix(i < 2 ? end + 1 : end);
    }
    out = {v[0], v[1], v[2]};
    return true;
}

} // namespace hh
