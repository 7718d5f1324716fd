#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

class Label;
class VehicleSelect;

/// The garage's card for the truck on display: its name and the top speed it reaches on the
/// flat at the speed level bought for it, in the unit the HUD shows (mph, or km/h when the
/// player chose it). The figures are the trucks' own (the generator copies each template's
/// speed table here), so what the garage promises is what the truck does.
class TruckCard : public Component {
public:
    static constexpr std::string_view kType = "TruckCard";

    Ref<VehicleSelect> garage; ///< whose truck number is on display
    List<std::string> names;   ///< the name shown, by truck number
    List<float> topSpeed;      ///< mph on the flat at speed level 0, by truck number
    List<float> speedStep;     ///< mph more for each speed level, by truck number
    Ref<Label> nameText;
    Ref<Label> speedText;

    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onAfterFrame() override;

    /// "Top speed 56 mph" (or "90 km/h") for `mph`.
    static std::string topSpeedText(float mph, bool kmh);

private:
    void show();
};

} // namespace hh
