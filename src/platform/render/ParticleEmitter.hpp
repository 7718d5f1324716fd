#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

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

/// A particle effect's state (smoke, dust, splashes): whether it emits, how many particles
/// a second, how long they live. The renderer spawns and draws them.
class ParticleEmitter : public Component {
public:
    static constexpr std::string_view kType = "ParticleEmitter";

    bool emitting = true;   ///< the emission on/off flag
    float rate = 20;        ///< particles per second while emitting
    float lifetime = 2;     ///< seconds each particle lives
    float startSize = 0.5f; ///< metres
    float startSpeed = 1;   ///< metres per second

    void describeFields(Fields& f) override;

    /// The switch on this emitter's emission flag.
    EmissionSwitch emission() { return EmissionSwitch(Ref<ParticleEmitter>(this)); }
};

} // namespace hh
