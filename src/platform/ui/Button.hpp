#pragma once

#include "platform/scene/Component.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace hh {

/// A button of the user interface. A click (pointer, `--ui`, a test) runs every handler, in
/// order, even when an earlier one hides the button; a button that is not interactable or
/// not active ignores clicks.
class Button : public Component {
public:
    static constexpr std::string_view kType = "Button";

    bool interactable = true;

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
