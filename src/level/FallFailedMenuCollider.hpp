#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A fail zone below the course: the player's truck falling into it fails the run, shows
/// the failure menu (its `FailurePanel` says the zone's `cause` and the run's figures) and
/// freezes the game. A run already finished or failed otherwise is
/// left as it is.
class FallFailedMenuCollider : public Component, public TriggerListener {
public:
    static constexpr std::string_view kType = "FallFailedMenuCollider";
    static constexpr std::string_view kEnterLog = "enter in the collider";

    Ref<SceneObject> FailedMenu;             ///< the failure menu to show
    std::string cause = "Fell off the road"; ///< what the failure menu says happened

    void describeFields(Fields& f) override;
    void onTriggerEntered(const TriggerReport& report) override;
};

} // namespace hh
