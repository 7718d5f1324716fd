/*
 * Writes a failed run's cause and figures into whichever labels are set, then activates its own
 * object. The outcome must be decided first, since the time shown is the one recorded then.
 */
#include "level/FailurePanel.hpp"

#include "level/ClockText.hpp"
#include "level/ItemManager.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <string>

namespace hh {

void FailurePanel::describeFields(Fields& f) {
    f.field<&FailurePanel::causeText>(*this)
        .field<&FailurePanel::timeText>(*this)
        .field<&FailurePanel::coinsText>(*this)
        .field<&FailurePanel::fuelText>(*this);
}

void FailurePanel::show(std::string_view cause, const ItemManager& run) {
    if (causeText) causeText->text = std::string(cause);
    if (timeText) {
        ClockReading clock = readClock(run.outcomeTime());
        timeText->text = finishTimeText(clock.minutes, clock.seconds);
    }
    if (coinsText) coinsText->text = std::to_string(run.pickedUp());
    // The fuel drain ends the run at -1, which is shown as 0.
    if (fuelText) fuelText->text = std::to_string(std::max(run.TotalFuel, 0));
    object().setActive(true);
}

} // namespace hh
