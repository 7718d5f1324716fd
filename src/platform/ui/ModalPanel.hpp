#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class SceneObject;

/// Makes a panel modal while it is shown: everything drawn before it (under it) is dimmed by
/// `shade` across the whole screen, and a press anywhere outside the panel reaches nothing,
/// so what lies beneath cannot be touched. Elements drawn after it (later in hierarchy order)
/// stay on top of it as ever.
class ModalPanel : public Component {
public:
    static constexpr std::string_view kType = "ModalPanel";

    Color shade{0.0f, 0.0f, 0.0f, 0.6f}; ///< drawn over the whole screen under the panel

    void describeFields(Fields& f) override;

    /// Whether `o` is shown as a modal panel now (active, with an enabled `ModalPanel`).
    static bool holds(const SceneObject& o);
};

} // namespace hh
