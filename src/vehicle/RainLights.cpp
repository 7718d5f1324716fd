/*
 * Blinks a light from one endless routine, started with the component, that alternates writing the
 * intensity with waiting.
 */
#include "vehicle/RainLights.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void RainLights::describeFields(Fields& f) {
    f.field<&RainLights::minTime>(*this, FieldRange{0, 1e6})
        .field<&RainLights::maxTime>(*this, FieldRange{0, 1e6})
        .field<&RainLights::rLight>(*this)
        .field<&RainLights::maxIntensity>(*this, FieldRange{0, 1e6});
}

void RainLights::onStart() {
    startRoutine(flash());
}

Routine RainLights::flash() {
    // Nothing has written the intensity yet, so the light keeps the one it came with during this
    // first pause.
    co_await waitSeconds(maxTime);
    for (;;) {
        rLight->intensity = maxIntensity;
        co_await waitSeconds(minTime);
        rLight->intensity = 0;
        co_await waitSeconds(minTime);
        rLight->intensity = maxIntensity;
        co_await waitSeconds(minTime);
        rLight->intensity = 0;
        co_await waitSeconds(maxTime);
    }
}

} // namespace hh
