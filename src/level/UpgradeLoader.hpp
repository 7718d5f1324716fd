#pragma once

#include "level/ItemManager.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <string_view>

namespace hh {

/// On a truck template: when the truck starts in a level, turns its stored upgrade levels
/// ("Engine"T, "Speed"T, "Fuel"T of the chosen truck) into its engine power, its speed limit
/// and the level's fuel interval. A truck on `TruckController` gets the same two values as
/// its motor power and its top speed (`MaxSpeed`). In the garage and the menus it only
/// switches the rain off.
class UpgradeLoader : public Component {
public:
    static constexpr std::string_view kType = "UpgradeLoader";

    List<float> enginePower;          ///< controller's enginePower, by engine level
    List<float> maxSpeed;             ///< controller's maxSpeed (mph), by speed level
    List<float> fuelUpgrade;          ///< game seconds per fuel unit, by fuel level
    Ref<VehicleController2017> truck; ///< found on this object when the level starts
    Ref<ItemManager> manager;         ///< found in the scene when the level starts
    Ref<SceneObject> rain;            ///< the truck's rain, off in the garage and menus

    void describeFields(Fields& f) override;
    void onStart() override;

private:
    /// The other kind of controller, when the truck has no `truck`.
    Ref<TruckController> truckController_;
};

} // namespace hh
