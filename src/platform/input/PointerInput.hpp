#pragma once

#include "platform/core/Vector2.hpp"

#include <utility>
#include <vector>

namespace hh {

/// Pointer (mouse, touch) samples of one frame, in screen pixels from the bottom-left corner,
/// y up. A backend (or a script) adds them during input; the engine hands them to the user
/// interface in the order they came. Each finger has its own id, so several can be down.
class PointerInput {
public:
    enum class Phase { Press, Move, Release };
    struct Sample {
        int id = 0; ///< the pointer (finger) it belongs to
        Phase phase = Phase::Press;
        Vector2 position; ///< pixels
    };

    void press(int id, Vector2 position) { samples_.push_back({id, Phase::Press, position}); }
    void move(int id, Vector2 position) { samples_.push_back({id, Phase::Move, position}); }
    void release(int id, Vector2 position) { samples_.push_back({id, Phase::Release, position}); }
    /// The samples added since the last take, oldest first; the queue is left empty.
    std::vector<Sample> take() { return std::exchange(samples_, {}); }

private:
    std::vector<Sample> samples_;
};

} // namespace hh
