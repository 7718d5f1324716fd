#pragma once

#include <optional>
#include <string_view>

namespace hh {

/// A keyboard key, by what is printed on it.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Up,
    Down,
    Left,
    Right,
    Count
};

/// The key with this name ("H", "7", "Space", "Up", "Escape"; letters in either case).
std::optional<Key> keyFromName(std::string_view name);
/// The name `keyFromName` reads.
std::string_view keyName(Key key);

} // namespace hh
