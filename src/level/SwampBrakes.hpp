#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/SceneSystem.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <optional>
#include <vector>

namespace hh {

class Scene;

/// The brake power each truck had before it went into the scene's swamps, kept while it is
/// in any of them, so that leaving the last one gives that value back even where swamps
/// overlap.
class SwampBrakes : public SceneSystem {
public:
    explicit SwampBrakes(Scene&) {}

    /// The truck went into a swamp: the first time, its brake power is kept.
    void entered(VehicleController2017& truck);
    /// The truck left a swamp: the brake power it had before the first, when this was the
    /// last one it was in; nothing while it is still in another.
    std::optional<float> left(VehicleController2017& truck);
    /// How many swamp overlaps the truck is in.
    int depth(const VehicleController2017& truck) const;

private:
    struct Held {
        Ref<VehicleController2017> truck;
        int depth = 0;
        float brakeBefore = 0;
    };
    Held* find(const VehicleController2017& truck);
    std::vector<Held> held_;
};

} // namespace hh
