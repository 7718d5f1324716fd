#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

class ParticleEmitter;

/// A handle on an emitter's emission on/off flag, kept by whoever switches it. Reading or
/// writing it when its emitter is gone throws (the call that did it ends, with a log line).
class EmissionSwitch {
public:
    EmissionSwitch() = default;
    explicit EmissionSwitch(Ref<ParticleEmitter> emitter) : emitter_(emitter) {}
    bool enabled() const;
    void setEnabled(bool on);

private:
    Ref<ParticleEmitter> emitter_;
};

/// A particle effect's settings (smoke, dust, splashes): whether it emits, how many
/// particles a second, how long they live, how they start, move and change over their life.
/// The scene's `ParticleSimulation` moves them with game time; the renderer draws them as
/// camera-facing round sprites. Switching emission off stops new particles; the live ones
/// finish their lives. An inactive or disabled emitter has no particles.
class ParticleEmitter : public Component {
public:
    static constexpr std::string_view kType = "ParticleEmitter";

    /// Where new particles start and which way they fly, in the emitter's own axes.
    enum class Shape {
        Cone,   ///< from a disc of `radius` across +z, within `angle` of +z
        Sphere, ///< from a ball of `radius`, outwards in every direction
        Box,    ///< from a box of `boxSize` centred on the emitter, within `angle` of +z
    };
    /// What particles move with once born.
    enum class Space {
        World, ///< stay where they were born: a moving emitter leaves a trail
        Local, ///< ride along with the emitter
    };
    /// How particles combine with what is behind them.
    enum class Blend {
        Alpha,    ///< cover by their opacity (smoke, dust), drawn back to front
        Additive, ///< add their light (sparks, glow)
    };

    bool emitting = true;              ///< the emission on/off flag
    float rate = 20;                   ///< particles per second while emitting
    float lifetime = 2;                ///< seconds each particle lives
    float startSize = 0.5f;            ///< metres across at birth
    float startSpeed = 1;              ///< metres per second at birth, along the shape's direction
    Color startColor = Color::white(); ///< colour and opacity at birth
    Color endColor{1, 1, 1, 0};        ///< colour and opacity at the end of life (linear blend)
    float endSize = 1;                 ///< size at the end of life, as a factor of startSize
    float gravity = 0; ///< factor on 9.81 m/s² downwards; negative rises (warm smoke)
    float drag = 0;    ///< per second: the share of speed lost each second, ≥ 0
    Shape shape = Shape::Cone;
    float angle = 25;         ///< degrees, 0..180: spread about +z (Cone and Box)
    float radius = 0;         ///< metres: the disc (Cone) or ball (Sphere) particles start in
    Vector3 boxSize{1, 1, 1}; ///< metres: the box (Box) particles start in
    Space simulationSpace = Space::World;
    int maxParticles = 1000; ///< live particles at most; births beyond it are skipped
    int seed = 0;            ///< the random sequence: one seed, one run of particles
    Blend blend = Blend::Alpha;

    void describeFields(Fields& f) override;
    /// Joins the scene's particle simulation.
    void onCreate() override;

    /// The switch on this emitter's emission flag.
    EmissionSwitch emission() { return EmissionSwitch(Ref<ParticleEmitter>(this)); }
};

} // namespace hh
