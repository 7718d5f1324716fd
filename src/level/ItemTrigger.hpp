#pragma once

#include "level/ItemManager.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// The cargo drop-off zone: cargo entering it pays its coins (once per hold), and the
/// player's truck entering it gets its tank filled to 101 with the alarm sounding. The first
/// delivery switches the level on to its next task: `turnOn` are shown and `turnOff` hidden
/// (on a cargo level the finish zone and the HUD's task line), once for the run.
class ItemTrigger : public Component, public TriggerListener {
public:
    static constexpr std::string_view kType = "ItemTrigger";
    /// The tank after the truck enters: one more than full, so a full 100 shows after the
    /// next fuel tick.
    static constexpr std::int32_t kDropOffFuel = 101;

    Ref<ItemManager> manager;       ///< the level run; the scene's first when left empty
    List<Ref<SceneObject>> turnOn;  ///< shown by the first delivery
    List<Ref<SceneObject>> turnOff; ///< hidden by the first delivery
    bool delivered = false;         ///< set by the first delivery; never cleared

    void describeFields(Fields& f) override;
    void onStart() override;
    void onTriggerEntered(const TriggerReport& report) override;
};

} // namespace hh
