#include "settings/FullScreenView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void FullScreenView::describeFields(Fields& f) {
    f.operation<&FullScreenView::SetFullScreenView>(*this);
    f.field<&FullScreenView::fullScreen>(*this);
}

void FullScreenView::onStart() {
    fullScreen->setIsOn(isYes(engine().prefs(), keys::kHhFullScreenView));
}

void FullScreenView::SetFullScreenView() {
    startRoutine(save());
}

Routine FullScreenView::save() {
    // Read once the frame is over, as the other settings' toggles are: two flips within one
    // frame save the final state.
    co_await endOfFrame();
    (void)engine().prefs().writeInt(keys::kHhFullScreenView,
                                    fullScreen->isOn() ? keys::kYes : keys::kNo);
}

} // namespace hh
