#include "level/AwardTrigger.hpp"

#include "level/Tags.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void AwardTrigger::describeFields(Fields& f) {
    f.enumeration<&AwardTrigger::itemType>(
         *this, {{"CoinAward", AwardItem::CoinAward}, {"FualAward", AwardItem::FualAward}})
        .field<&AwardTrigger::manager>(*this)
        .field<&AwardTrigger::awardScore>(*this)
        .field<&AwardTrigger::playAudio>(*this)
        .field<&AwardTrigger::awardAudioSource>(*this);
}

void AwardTrigger::onStart() {
    manager = scene().findComponent<ItemManager>();
}

void AwardTrigger::onTriggerEntered(const TriggerReport& report) {
    // A truck with several tagged colliders enters several times in one step; the pickup
    // pays for the first.
    if (report.tag != kPlayerTag || taken_) return;
    if (itemType == AwardItem::CoinAward)
        manager->AddScore(awardScore);
    else
        manager->TotalFuel = kFullTank;
    taken_ = true;
    if (playAudio) awardAudioSource->play();
    scene().destroy(object());
}

} // namespace hh
