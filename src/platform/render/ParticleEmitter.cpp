#include "platform/render/ParticleEmitter.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

bool EmissionSwitch::enabled() const {
    return emitter_->emitting;
}

void EmissionSwitch::setEnabled(bool on) {
    emitter_->emitting = on;
}

void ParticleEmitter::describeFields(Fields& f) {
    f.field<&ParticleEmitter::emitting>(*this)
        .field<&ParticleEmitter::rate>(*this, FieldRange{0, 1e5})
        .field<&ParticleEmitter::lifetime>(*this, FieldRange{0, 1e3})
        .field<&ParticleEmitter::startSize>(*this, FieldRange{0, 1e3})
        .field<&ParticleEmitter::startSpeed>(*this, FieldRange{-1e3, 1e3});
}

} // namespace hh
