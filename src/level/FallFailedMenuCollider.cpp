/*
 * Ends the run when the player's truck enters the zone: decides the outcome, shows the menu and
 * stops game time. The outcome comes before the panel, which reads the time recorded with it.
 */
#include "level/FallFailedMenuCollider.hpp"

#include "ads/VantoAdManager.hpp"
#include "level/FailurePanel.hpp"
#include "level/ItemManager.hpp"
#include "level/Tags.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void FallFailedMenuCollider::describeFields(Fields& f) {
    f.field<&FallFailedMenuCollider::FailedMenu>(*this).field<&FallFailedMenuCollider::cause>(
        *this);
}

void FallFailedMenuCollider::onTriggerEntered(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    // The run's first outcome stands; a truck that falls again after a fall repeats the
    // menu and the freeze.
    Ref<ItemManager> run = scene().findComponent<ItemManager>();
    // decideOutcome also refuses a repeated fall, so the second test lets that one through;
    // without a manager the menu still appears.
    if (run && !run->decideOutcome(LevelOutcome::Fell) && run->outcome() != LevelOutcome::Fell)
        return;
    logLine(kEnterLog);
    VantoAdManager::showVantoVideoAd();
    Ref<FailurePanel> panel = FailedMenu->component<FailurePanel>();
    if (panel && run)
        panel->show(cause, *run);
    else
        FailedMenu->setActive(true);
    engine().setTimeScale(0);
}

} // namespace hh
