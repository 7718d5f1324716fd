#pragma once

#include "platform/scene/Component.hpp"
#include "platform/ui/OverlayListener.hpp"

#include <string>
#include <string_view>

namespace hh {

/// The menu's line about saving: shows the preference store's latest notice (progress that
/// cannot be saved this session, a purchase that could not be saved) across the top of the
/// screen for a few seconds of real time, paused or not. Each notice is shown once.
class SaveNotice : public Component, public OverlayListener {
public:
    static constexpr std::string_view kType = "SaveNotice";
    /// Real seconds a notice stays on screen.
    static constexpr float kShowSeconds = 6;

    float showSeconds = kShowSeconds; ///< real seconds a notice stays, > 0

    void describeFields(Fields& f) override;
    void onFrame() override;
    void onOverlay() override;

    /// The line on screen now; empty when there is none.
    const std::string& shown() const { return line_; }

private:
    std::string line_;
    float left_ = 0;
};

} // namespace hh
