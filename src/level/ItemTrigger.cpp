/*
 * Sorts what enters the zone by the tag in the report. Cargo not yet taken is marked, paid through
 * the manager and started on its hold routine, and the first payment also swaps the level's
 * objects. The player's truck gets its fuel set and the alarm played, whether or not anything was
 * delivered.
 */
#include "level/ItemTrigger.hpp"

#include "level/EnteringBody.hpp"
#include "level/Item.hpp"
#include "level/Tags.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void ItemTrigger::describeFields(Fields& f) {
    f.field<&ItemTrigger::manager>(*this)
        .field<&ItemTrigger::turnOn>(*this)
        .field<&ItemTrigger::turnOff>(*this)
        .field<&ItemTrigger::delivered>(*this);
}

void ItemTrigger::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
}

void ItemTrigger::onTriggerEntered(const TriggerReport& report) {
    if (report.tag == kItemTag) {
        Ref<Item> item = enteringComponent<Item>(report);
        if (item && !item->taken) {
            // Marked before paying, so a further report for the same item pays nothing while the
            // mark stands.
            item->taken = true;
            manager->AddScore(item->score);
            // The hold runs on the item, so it goes on when the item leaves the zone.
            item->startRoutine(item->ReScore());
            if (!delivered) {
                delivered = true;
                for (const Ref<SceneObject>& o : turnOff)
                    if (o) o->setActive(false);
                // Showing comes after hiding, so an object in both lists ends up shown.
                for (const Ref<SceneObject>& o : turnOn)
                    if (o) o->setActive(true);
            }
        }
    }
    if (report.tag == kPlayerTag) {
        manager->TotalFuel = kDropOffFuel;
        manager->Alarm->play();
    }
}

} // namespace hh
