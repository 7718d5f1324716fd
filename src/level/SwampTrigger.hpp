#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Component.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <string_view>
#include <vector>

namespace hh {

/// A swamp: the player's truck inside has its engine power divided by `brakeMultiplier`
/// and its brake power forced to `brakePower`; leaving gives the engine power back and the
/// brake power the truck had before it went into its first swamp. A truck on
/// `TruckController` has its motor power divided and given back the same way (its brakes
/// act only on the brake key, so the swamp leaves them alone).
class SwampTrigger : public Component, public TriggerListener {
public:
    static constexpr std::string_view kType = "SwampTrigger";

    float brakeMultiplier = 3; ///< engine power divided on entering, multiplied on leaving
    float brakePower = 100;    ///< brake power forced on the truck while it is inside

    void describeFields(Fields& f) override;
    void onTriggerEntered(const TriggerReport& report) override;
    void onTriggerStaying(const TriggerReport& report) override;
    void onTriggerLeft(const TriggerReport& report) override;
    /// A swamp switched off hears no more leaves: the trucks inside are let go at once.
    void onDisabled() override;

private:
    void letGo(VehicleController2017& truck);
    void letGo(TruckController& truck);
    /// One entry per overlap of a truck with this swamp.
    std::vector<Ref<VehicleController2017>> inside_;
    std::vector<Ref<TruckController>> insideTrucks_;
};

} // namespace hh
