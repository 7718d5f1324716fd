#pragma once

#include "platform/input/Key.hpp"

#include <bitset>

namespace hh {

/// The keyboard as components read it: held now, went down this frame, went up this frame.
/// A backend sets the keys' states; the engine starts each frame with `beginFrame`.
class Keyboard {
public:
    bool held(Key k) const { return now_[index(k)]; }
    bool pressed(Key k) const { return now_[index(k)] && !before_[index(k)]; }
    bool released(Key k) const { return !now_[index(k)] && before_[index(k)]; }

    /// Backends: the key is down (or up) from now on.
    void setDown(Key k, bool down) { now_[index(k)] = down; }
    /// Engine: the states of the last frame become the ones to compare with.
    void beginFrame() { before_ = now_; }
    void releaseAll() { now_.reset(); }

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    std::bitset<kCount> now_, before_;
};

} // namespace hh
