#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class Button;

/// Hides the lock picture over a level button that is open when the menu starts. The
/// picture is decided once: it is not shown again, nor hidden later.
class lockimage : public Component {
public:
    static constexpr std::string_view kType = "lockimage";

    Ref<SceneObject> lockimg; ///< the lock picture drawn over the button
    Ref<Button> button;       ///< the level button it belongs to

    void describeFields(Fields& f) override;
    void onStart() override;
};

} // namespace hh
