#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/frontend/ParticleView.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace hh {

class ParticleEmitter;
class Scene;

/// The scene's live particles. Once a frame, after every component call, it moves each
/// emitter's particles on by the frame's game time (so a frozen time scale freezes them),
/// ends those past their lifetime and, while the emitter emits, gives birth to new ones at
/// its rate. The same seed and the same frames give the same particles. Emitters join when
/// they are created.
class ParticleSimulation : public SceneSystem {
public:
    /// One live particle: where it is and how fast it goes (world metres, or the emitter's
    /// own axes for a Local emitter), and how old it is.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;      ///< seconds since birth
        float lifetime = 1; ///< seconds it lives, fixed at birth
    };

    explicit ParticleSimulation(Scene& scene) : scene_(scene) {}

    void beforeRender() override;
    /// Moves every emitter's particles on by `seconds` of game time.
    void step(float seconds);
    /// Adds an emitter (once; a second call does nothing).
    void add(ParticleEmitter& emitter);

    /// The live particles of `emitter` (none when it is not in the simulation).
    std::span<const Particle> particles(const ParticleEmitter& emitter) const;
    /// Adds one view per emitter with live particles, in world space with their size and
    /// colour for their age, to `out`.
    void gather(std::vector<ParticleView>& out) const;

private:
    struct Emitter {
        const ParticleEmitter* key = nullptr; ///< identity only; `emitter` says if it lives
        Ref<ParticleEmitter> emitter;
        std::vector<Particle> particles;
        double carry = 0;         ///< births owed, below one
        std::uint64_t random = 0; ///< the random sequence's state
        Vector3 lastOrigin;       ///< the emitter's world position at the last step
        bool placed = false;      ///< `lastOrigin` holds a position
    };
    void advance(Emitter& e, float seconds);
    void giveBirth(Emitter& e, float seconds);

    Scene& scene_;
    std::vector<Emitter> emitters_;
};

/// The frame's particle views: every live particle of the scene, by emitter.
std::vector<ParticleView> gatherParticles(const Scene& scene);

} // namespace hh
