#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The truck's horn and the air-brake hiss that follows it, on one source.
class VehicleHorn : public Component {
public:
    static constexpr std::string_view kType = "VehicleHorn";

    Ref<AudioSource> hornSource;
    AudioClip horn;
    AudioClip airBrake;

    void describeFields(Fields& f) override;

    /// Plays the horn, unless the source already plays (the horn or the hiss).
    void HornOn();
    /// Cuts the horn off with the air-brake hiss, from its start.
    void HornOff();
};

} // namespace hh
