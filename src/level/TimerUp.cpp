/*
 * Shows the game time elapsed since `onStart`, read afresh each frame from the engine's clock
 * instead of summed up, so it stands still whenever game time does.
 */
#include "level/TimerUp.hpp"

#include "level/ClockText.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void TimerUp::describeFields(Fields& f) {
    f.field<&TimerUp::startTime>(*this)
        .field<&TimerUp::textTime>(*this)
        .field<&TimerUp::minutes>(*this)
        .field<&TimerUp::seconds>(*this)
        .field<&TimerUp::textField>(*this);
}

void TimerUp::onStart() {
    // Replaces any value set through `describeFields`.
    startTime = static_cast<float>(engine().time().gameTime);
}

void TimerUp::onFrame() {
    ClockReading clock = readClock(engine().time().gameTime - startTime);
    minutes = clock.minutes;
    seconds = clock.seconds;
    textTime = std::move(clock.text);
    textField->text = textTime;
}

} // namespace hh
