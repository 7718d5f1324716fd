#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/OperationBindings.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace hh {

/// A button of the user interface. A click (pointer, `--ui`, a test) runs the operations the
/// scene binds in `onClick`, then every handler, in order, each guarded, even when an
/// earlier one throws or hides the button; a button that is not interactable or not active
/// ignores clicks. It is drawn as its object's `Image` (or a plain face without one) tinted
/// by its state: normal, pressed while a pointer holds it, disabled when not interactable.
class Button : public Component {
public:
    static constexpr std::string_view kType = "Button";

    bool interactable = true;
    OperationBindings onClick;                   ///< operations a click calls, before the handlers
    Color normalColor = Color::white();          ///< tint when it can be clicked
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};     ///< tint while held down
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f}; ///< tint when not interactable

    void describeFields(Fields& f) override;

    using Handler = std::function<void()>;
    void addHandler(Handler h) { handlers_.push_back(std::move(h)); }
    void clearHandlers() { handlers_.clear(); }
    /// Clicks it: false (and nothing runs) when it is not interactable or not active.
    bool click();

private:
    std::vector<Handler> handlers_;
};

} // namespace hh
