#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/Light.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Flashes a light twice, then leaves it dark for a pause, over and over: dark `maxTime`,
/// lit `minTime`, dark `minTime`, lit `minTime`, dark `maxTime`, ... in game time.
class RainLights : public Component {
public:
    static constexpr std::string_view kType = "RainLights";

    float minTime = 0;      ///< seconds of each flash and of the gap inside a double flash, ≥ 0
    float maxTime = 0;      ///< seconds of the dark pause before and between double flashes, ≥ 0
    Ref<Light> rLight;      ///< the light that flashes
    float maxIntensity = 1; ///< intensity during a flash, ≥ 0

    void describeFields(Fields& f) override;
    void onStart() override;

private:
    Routine flash();
};

} // namespace hh
