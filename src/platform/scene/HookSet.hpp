#pragma once

#include <cstdint>

namespace hh {

/// The calls of a frame that a component class may take. The engine walks one list per
/// hook, holding only the components whose class overrides it.
enum class Hook : std::uint8_t { PhysicsStep, Frame, AfterFrame, ApplicationPause };

/// How many hooks there are (the size of a table indexed by `Hook`).
inline constexpr int kHookCount = 4;

/// A set of hooks: those a component class takes.
class HookSet {
public:
    constexpr HookSet() = default;
    /// Every hook: what a component made without its class known takes, to be safe.
    static constexpr HookSet all() { return HookSet((1u << kHookCount) - 1); }

    constexpr bool has(Hook h) const { return (bits_ & bit(h)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    /// This set with `h` added.
    constexpr HookSet with(Hook h) const { return HookSet(bits_ | bit(h)); }
    /// This set with `h` added when `yes` holds.
    constexpr HookSet with(Hook h, bool yes) const { return yes ? with(h) : *this; }
    constexpr bool operator==(const HookSet&) const = default;

private:
    constexpr explicit HookSet(unsigned bits) : bits_(static_cast<std::uint8_t>(bits)) {}
    static constexpr unsigned bit(Hook h) { return 1u << static_cast<unsigned>(h); }
    std::uint8_t bits_ = 0;
};

} // namespace hh
