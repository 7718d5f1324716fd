/*
 * Horn and hiss share one source, so whichever starts last sets its clip: the horn waits for
 * silence, while the hiss takes over at once.
 */
#include "vehicle/VehicleHorn.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void VehicleHorn::describeFields(Fields& f) {
    f.operation<&VehicleHorn::HornOn>(*this).operation<&VehicleHorn::HornOff>(*this);
    f.field<&VehicleHorn::hornSource>(*this)
        .field("horn", static_cast<AssetPath&>(horn))
        .field("airBrake", static_cast<AssetPath&>(airBrake));
}

void VehicleHorn::HornOn() {
    if (hornSource->isPlaying()) return;
    hornSource->clip = horn;
    hornSource->play();
}

void VehicleHorn::HornOff() {
    // Runs even when HornOn never started the horn.
    hornSource->clip = airBrake;
    hornSource->play();
}

} // namespace hh
