#pragma once

#include <string_view>

namespace hh {

/// The name of a member (data or function) as written in its class, from a pointer to it:
/// `memberName<&Camera::farClip>()` is "farClip", `memberName<&Pause::Exit>()` "Exit". Read at
/// compile time from the function's own signature, which gcc and clang both spell "... Member =
/// &Owner::name ...".
template <auto Member> constexpr std::string_view memberName() {
    constexpr std::string_view s = __PRETTY_FUNCTION__;
    constexpr std::size_t at = s.find("Member = ");
    static_assert(at != std::string_view::npos, "unknown compiler signature format");
    constexpr std::size_t end = s.find_first_of(";]", at);
    constexpr std::size_t begin = s.rfind("::", end) + 2;
    static_assert(begin > at && end > begin, "not a pointer to a member");
    return s.substr(begin, end - begin);
}

} // namespace hh
