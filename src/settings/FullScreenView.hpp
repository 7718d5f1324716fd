#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/ui/Toggle.hpp"

#include <string_view>

namespace hh {

/// The settings menu's "Full screen view" toggle: before its first frame it shows the saved
/// choice ("hhFullScreenView"); its change (bound to `SetFullScreenView`) saves the toggle's
/// state at the end of that frame. On, the level and menu views fill the screen (the same
/// vertical field of view, as wide as the screen); off, they stay 16:9 with bars beside them.
/// It takes effect at the next scene the menu or a level loads.
class FullScreenView : public Component {
public:
    static constexpr std::string_view kType = "FullScreenView";

    Ref<Toggle> fullScreen; ///< the toggle showing the choice

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Saves the toggle's state at the end of the frame.
    void SetFullScreenView();

private:
    Routine save();
};

} // namespace hh
