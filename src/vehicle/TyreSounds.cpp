/*
 * Turns the wheels' ground contacts into four looping sounds. Each frame the truck is looked up,
 * its wheels are reduced to TyreOnGround records, TyreMix::of folds those into levels, and each
 * source's volume moves towards its level. Clips, sources and levels share one order (gravel, mud,
 * water, skid), so their arrays must change together.
 */
#include "vehicle/TyreSounds.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Time.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

void TyreSounds::describeFields(Fields& f) {
    f.field<&TyreSounds::gravel>(*this)
        .field<&TyreSounds::mud>(*this)
        .field<&TyreSounds::water>(*this)
        .field<&TyreSounds::skid>(*this)
        .field<&TyreSounds::volume>(*this, FieldRange{0, 1})
        .field<&TyreSounds::fullSpeed>(*this, FieldRange{0.1f})
        .field<&TyreSounds::skidSlip>(*this, FieldRange{0.01f})
        .field<&TyreSounds::fade>(*this, FieldRange{0});
    // The levels are read before `volume` and the fade are applied, so they can differ from what
    // is heard.
    f.readOnly("gravelLevel", [this] { return mix_.gravel; })
        .readOnly("mudLevel", [this] { return mix_.mud; })
        .readOnly("waterLevel", [this] { return mix_.water; })
        .readOnly("skidLevel", [this] { return mix_.skid; });
}

void TyreSounds::onStart() {
    const AudioClip* clips[] = {&gravel, &mud, &water, &skid};
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource& s = object().addComponent<AudioSource>();
        s.clip = *clips[i];
        s.loop = true;
        s.playOnAwake = false;
        s.spatialBlend = 1;
        s.volume = 0;
        sources_[i] = Ref<AudioSource>(&s);
    }
}

bool TyreSounds::findTruck() {
    // The wheel list is gathered only on a new lookup, so wheels added to a truck already found go
    // unnoticed.
    if (truck_ && truck_->activeInHierarchy()) return true;
    truck_ = scene().findWithTag("Player");
    wheels_.clear();
    if (!truck_) return false;
    body_ = truck_->component<RigidBody>();
    wheels_ = truck_->componentsInChildren<Wheel>();
    onGround_.assign(wheels_.size(), TyreOnGround{});
    return true;
}

void TyreSounds::onFrame() {
    // With no truck or a kinematic body the mix stays at zero, so the sounds fade out instead of
    // cutting off.
    mix_ = TyreMix{};
    if (findTruck() && !(body_ && body_->isKinematic)) {
        transform().setPosition(truck_->transform().position());
        for (std::size_t i = 0; i < wheels_.size(); ++i) {
            TyreOnGround& g = onGround_[i];
            g = TyreOnGround{};
            const Ref<Wheel>& w = wheels_[i];
            WheelContact contact;
            if (!w || !w->groundContact(contact)) continue;
            g.grounded = true;
            g.surface = contact.surface;
            g.speed = std::abs(w->state().angularVelocity) * w->radius;
            // The floor keeps a zero extremum slip from dividing by zero. A forward slip of 0.6
            // against a peak of 0.4 gives 1.5, a full skid at skidSlip 0.5.
            const float peakF = std::max(w->forwardFriction.extremumSlip, 0.01f);
            const float peakS = std::max(w->sidewaysFriction.extremumSlip, 0.01f);
            g.slip = std::max(std::abs(contact.forwardSlip) / peakF,
                              std::abs(contact.sidewaysSlip) / peakS);
        }
        mix_ = TyreMix::of(onGround_, fullSpeed, skidSlip);
    }
    const float levels[] = {mix_.gravel, mix_.mud, mix_.water, mix_.skid};
    // At fade 6 and a 1/60 s frame the step is 0.1, so 0 to 0.8 takes about eight frames.
    const float step = fade * engine().time().frameTime();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].get();
        if (!s) continue;
        const float target = std::clamp(levels[i], 0.0f, 1.0f) * volume;
        s->volume = target > s->volume ? std::min(target, s->volume + step)
                                       : std::max(target, s->volume - step);
        // Index 3, the skid, keeps its natural pitch.
        s->pitch = i < 3 ? mix_.pitch : 1.0f;
        if (s->volume > 0.001f && !s->isPlaying()) s->play();
        if (s->volume <= 0.001f && s->isPlaying()) s->stop();
    }
}

} // namespace hh
