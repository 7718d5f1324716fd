#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// The menu's choice of on-screen control scheme: 0 steering wheel, 1 arrow buttons,
/// 2 device tilt, and the tilt's sensitivity. The next level scene reads them.
class ControllSelection : public Component {
public:
    static constexpr std::string_view kType = "ControllSelection";

    void describeFields(Fields& f) override {
        f.operation<&ControllSelection::SelectControl>(*this)
            .operation<&ControllSelection::SetFalse>(*this)
            .operation<&ControllSelection::SetTiltFullLock>(*this);
    }

    /// Stores the chosen scheme.
    void SelectControl(int id);
    /// Closes the selection panel.
    void SetFalse(Ref<SceneObject> target);
    /// Stores the tilt sensitivity: degrees of sideways tilt for full lock (a slider's value),
    /// kept within TiltSteering's limits.
    void SetTiltFullLock(float degrees);
};

} // namespace hh
