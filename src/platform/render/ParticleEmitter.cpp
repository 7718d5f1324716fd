/*
 * Connects an emitter's settings to the scene: they are described by name for the field system,
 * and the emitter registers itself with the particle simulation when created. No particle is moved
 * or stored here. An EmissionSwitch keeps only a reference to its emitter and no flag of its own,
 * so switches on one emitter and its public field always agree.
 */
#include "platform/render/ParticleEmitter.hpp"

#include "platform/render/frontend/ParticleSimulation.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

bool EmissionSwitch::enabled() const {
    return emitter_->emitting;
}

void EmissionSwitch::setEnabled(bool on) {
    emitter_->emitting = on;
}

void ParticleEmitter::describeFields(Fields& f) {
    // The names given for the enumerations are the text form of the values, separate from the C++
    // identifiers; renaming one changes what described data has to say.
    f.field<&ParticleEmitter::emitting>(*this)
        .field<&ParticleEmitter::rate>(*this, FieldRange{0, 1e5})
        .field<&ParticleEmitter::lifetime>(*this, FieldRange{0, 1e3})
        .field<&ParticleEmitter::startSize>(*this, FieldRange{0, 1e3})
        .field<&ParticleEmitter::startSpeed>(*this, FieldRange{-1e3, 1e3})
        .field<&ParticleEmitter::startColor>(*this)
        .field<&ParticleEmitter::endColor>(*this)
        .field<&ParticleEmitter::endSize>(*this, FieldRange{0, 1e3})
        .field<&ParticleEmitter::gravity>(*this, FieldRange{-1e2, 1e2})
        .field<&ParticleEmitter::drag>(*this, FieldRange{0, 1e3})
        .enumeration<&ParticleEmitter::shape>(
            *this, {{"Cone", Shape::Cone}, {"Sphere", Shape::Sphere}, {"Box", Shape::Box}})
        .field<&ParticleEmitter::angle>(*this, FieldRange{0, 180})
        .field<&ParticleEmitter::radius>(*this, FieldRange{0, 1e4})
        .field<&ParticleEmitter::boxSize>(*this)
        .enumeration<&ParticleEmitter::simulationSpace>(
            *this, {{"World", Space::World}, {"Local", Space::Local}})
        .field<&ParticleEmitter::maxParticles>(*this, FieldRange{0, 1e5})
        .field<&ParticleEmitter::seed>(*this)
        .enumeration<&ParticleEmitter::blend>(
            *this, {{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}});
}

void ParticleEmitter::onCreate() {
    // Registration does not depend on `emitting`, so an emitter created switched off can be
    // switched on later without joining again.
    scene().system<ParticleSimulation>().add(*this);
}

} // namespace hh
