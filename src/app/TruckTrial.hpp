#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace hh {

/// One truck of the garage with its upgrade levels, as the saved progress would hold them.
struct TruckSetup {
    int truck = 0;      ///< garage number ("TruckID")
    int engine = 0;     ///< "Engine"T, 0..10
    int speed = 0;      ///< "Speed"T, 0..10
    int fuel = 0;       ///< "Fuel"T, 0..10
    bool swamp = false; ///< lay a swamp across the road once the truck is at its top speed
};

/// What a truck does on the proving ground at full throttle.
struct TruckFigures {
    double topSpeedMph = 0;     ///< mean speed over the last 5 s of the drive
    double secondsTo50Kmh = -1; ///< from the throttle going down; -1 if never reached
    double secondsTo80Kmh = -1; ///< likewise
    double fuelPerKm = 0;       ///< fuel units the level run drains per kilometre driven
    double idlePitch = 0;       ///< engine-sound pitch standing still, throttle up
    double cruisePitch = 0;     ///< mean engine-sound pitch over the last 5 s
    double beforeSwampMph = 0;  ///< speed as the truck reaches the swamp (with `swamp`)
    double inSwampMph = 0;      ///< mean speed inside the swamp (with `swamp`)
    double leavingSwampMph = 0; ///< speed at the far edge of the swamp (with `swamp`)
};

/// Drives a truck of the garage on a flat, straight proving ground: the level's own spawner
/// makes it from its template, the upgrade loader gives it its upgrade levels from the
/// store, a level run drains its fuel, and the throttle is held full from rest for
/// `seconds` of game time (the ground is long enough for 75 s). The run's tank is topped
/// up as it empties, so the drain is counted over the whole drive.
Result<TruckFigures> runTruckTrial(const TruckSetup& setup, const std::filesystem::path& assetsDir,
                                   double seconds = 75);

/// The garage's trucks by number (the menu's `VehicleSelect.vehicles`).
Result<std::vector<std::string>> garageTrucks(const std::filesystem::path& assetsDir);

} // namespace hh
