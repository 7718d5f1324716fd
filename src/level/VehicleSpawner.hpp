#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Puts the truck chosen in the garage ("TruckID") at the level's start when the scene is
/// created. The copy carries the "Player" tag from its template. On progress no menu has set
/// up yet it first writes the first-run defaults that are missing, as the main menu would.
class VehicleSpawner : public Component {
public:
    static constexpr std::string_view kType = "VehicleSpawner";

    /// One truck template per truck index, in the garage's order, each by its template name
    /// (the file templates/NAME.json is written "NAME"). An index the list does not cover
    /// spawns nothing (and the engine logs it).
    List<std::string> vehicles;
    Ref<SceneObject> spawnPoint; ///< its world position and rotation are the truck's

    void describeFields(Fields& f) override;
    void onCreate() override;
};

} // namespace hh
