#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A count-up clock, MM:SS from the moment before its first frame.
class TimerUp : public Component {
public:
    static constexpr std::string_view kType = "TimerUp";

    float startTime = 0;  ///< game time at which the clock started, seconds
    std::string textTime; ///< the text last shown
    float minutes = 0;    ///< whole minutes elapsed
    float seconds = 0;    ///< whole seconds within the minute
    Ref<Label> textField; ///< where the clock is shown

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
};

} // namespace hh
