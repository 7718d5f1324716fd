#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// The menu's choice of on-screen control scheme: 0 steering wheel, 1 arrow buttons,
/// 2 device tilt. The next level scene reads it.
class ControllSelection : public Component {
public:
    static constexpr std::string_view kType = "ControllSelection";

    void describeFields(Fields& f) override {
        f.operation<&ControllSelection::SelectControl>(*this)
            .operation<&ControllSelection::SetFalse>(*this);
    }

    /// Stores the chosen scheme.
    void SelectControl(int id);
    /// Closes the selection panel.
    void SetFalse(Ref<SceneObject> target);
};

} // namespace hh
