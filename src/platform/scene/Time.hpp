#pragma once

#include <cstdint>

namespace hh {

/// The engine's clocks. Game time follows the global time scale; the physics step is fixed.
struct Time {
    static constexpr float kPhysicsStep = 0.02f;        ///< seconds of game time per physics step
    static constexpr float kMaxFrameTime = 1.0f / 3.0f; ///< real seconds; longer frames are cut

    double gameTime = 0;       ///< seconds of game time since the engine started
    float lastFrameTime = 0;   ///< game seconds of the last frame (0 while the scale is 0)
    float realFrameTime = 0;   ///< real seconds of the last frame
    float timeScale = 1;       ///< global factor on game time: 0 freezes, 1 is normal
    std::uint64_t frame = 0;   ///< number of the frame being run, from 1
    float physicsLeftover = 0; ///< game seconds not yet simulated (after the current step)
    bool inPhysicsStep = false;

    /// Length of the current step as a component sees it: the physics step inside
    /// physics-step calls, the last frame's game time elsewhere.
    float frameTime() const { return inPhysicsStep ? kPhysicsStep : lastFrameTime; }
    float physicsStep() const { return kPhysicsStep; }
};

} // namespace hh
