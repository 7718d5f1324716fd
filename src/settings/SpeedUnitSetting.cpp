#include "settings/SpeedUnitSetting.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void SpeedUnitSetting::describeFields(Fields& f) {
    f.operation<&SpeedUnitSetting::SetSpeedUnit>(*this);
    f.field<&SpeedUnitSetting::kmh>(*this);
}

void SpeedUnitSetting::onStart() {
    if (kmh) kmh->setIsOn(isYes(engine().prefs(), keys::kHhSpeedKmh));
}

void SpeedUnitSetting::SetSpeedUnit() {
    startRoutine(save());
}

Routine SpeedUnitSetting::save() {
    // Read once the frame is over, so that two flips within it save the final state.
    co_await endOfFrame();
    if (!kmh) co_return;
    (void)engine().prefs().writeInt(keys::kHhSpeedKmh, kmh->isOn() ? keys::kYes : keys::kNo);
}

} // namespace hh
