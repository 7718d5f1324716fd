/*
 * Shows the run's picked-up coins when the finish zone calls fill(); an unset label is skipped.
 */
#include "level/FinishPanel.hpp"

#include "level/ItemManager.hpp"
#include "platform/scene/Fields.hpp"

#include <string>

namespace hh {

void FinishPanel::describeFields(Fields& f) {
    f.field<&FinishPanel::pickedUpText>(*this);
}

void FinishPanel::fill(const ItemManager& run) {
    if (pickedUpText) pickedUpText->text = std::to_string(run.pickedUp());
}

} // namespace hh
