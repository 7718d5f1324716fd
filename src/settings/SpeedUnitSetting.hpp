#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Toggle.hpp"

#include <string_view>

namespace hh {

/// The settings menu's speed unit: a toggle that shows the HUD's speed in km/h when on and
/// in miles per hour when off ("hhSpeedKmh").
class SpeedUnitSetting : public Component {
public:
    static constexpr std::string_view kType = "SpeedUnitSetting";

    Ref<Toggle> kmh; ///< on: km/h

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Saves the toggle's state once the frame is over (bound to its change).
    void SetSpeedUnit();

private:
    Routine save();
};

} // namespace hh
