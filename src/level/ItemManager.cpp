#include "level/ItemManager.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void ItemManager::describeFields(Fields& f) {
    f.field<&ItemManager::TotalScore>(*this)
        .field<&ItemManager::TotalFuel>(*this)
        .field<&ItemManager::FualInterval>(*this);
}

bool ItemManager::decideOutcome(LevelOutcome outcome) {
    if (outcome_ != LevelOutcome::None || outcome == LevelOutcome::None) return false;
    outcome_ = outcome;
    return true;
}

} // namespace hh
