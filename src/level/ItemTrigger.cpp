#include "level/ItemTrigger.hpp"

#include "level/EnteringBody.hpp"
#include "level/Item.hpp"
#include "level/Tags.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void ItemTrigger::describeFields(Fields& f) {
    f.field<&ItemTrigger::manager>(*this);
}

void ItemTrigger::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
}

void ItemTrigger::onTriggerEntered(const TriggerReport& report) {
    if (report.tag == kItemTag) {
        Ref<Item> item = enteringComponent<Item>(report);
        if (item && !item->taken) {
            item->taken = true;
            manager->AddScore(item->score);
            // The hold runs on the item, so it goes on when the item leaves the zone.
            item->startRoutine(item->ReScore());
        }
    }
    if (report.tag == kPlayerTag) {
        manager->TotalFuel = kDropOffFuel;
        manager->Alarm->play();
    }
}

} // namespace hh
