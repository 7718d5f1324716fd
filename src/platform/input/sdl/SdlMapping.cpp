/*
 * Stateless conversions from SDL's numbers to the game's keys, g units, screen axes and stick
 * range, called by the event handling for each matching event.
 */
#include "platform/input/sdl/SdlMapping.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace hh::sdl {

std::optional<Key> keyFromScancode(int scancode) {
    // Letters and digits map by offset, so Key must keep A to Z and Digit1 to Digit9 in unbroken
    // order.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape; // a phone's back button pauses too
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

Vector3 accelerationInG(const float a[3]) {
    const float g = SDL_STANDARD_GRAVITY;
    auto axis = [g](float v) {
        // The sign flips from reaction to pull: +9.80665 becomes -1. NaN or infinity becomes 0, as
        // clamp would let NaN through.
        return std::isfinite(v) ? std::clamp(-v / g, -16.0f, 16.0f) : 0.0f;
    };
    return {axis(a[0]), axis(a[1]), axis(a[2])};
}

Vector3 toScreenAxes(Vector3 d, int quarterTurns) {
    // The remainder is made positive first, so -1 turn is handled as 3.
    switch (((quarterTurns % 4) + 4) % 4) {
    // Pull along the device's -x, (-1, 0, 0), comes out as (0, -1, 0), down the screen.
    case 1:
        return {-d.y, d.x, d.z};
    case 2:
        return {-d.x, -d.y, d.z};
    case 3:
        return {d.y, -d.x, d.z};
    default:
        return d;
    }
}

float analogValue(int raw, float deadZone) {
    // -32768 / 32767 falls just below -1, hence the clamp.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < deadZone ? 0.0f : v;
}

} // namespace hh::sdl
