#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string_view>

namespace hh {

class ItemManager;

/// The failure panel: says why the run failed and shows the run's own figures (the time
/// it lasted, the coins it picked up, the fuel left). Every failure shows it: the fuel run
/// out, a fall off the road, deep water.
class FailurePanel : public Component {
public:
    static constexpr std::string_view kType = "FailurePanel";

    Ref<Label> causeText; ///< why the run failed ("Out of fuel", "Fell off the road")
    Ref<Label> timeText;  ///< the run's time, MM:SS, as of its failure
    Ref<Label> coinsText; ///< coins picked up during the run
    Ref<Label> fuelText;  ///< fuel units left

    void describeFields(Fields& f) override;

    /// Fills the panel from `run` (its outcome decided) and shows it.
    void show(std::string_view cause, const ItemManager& run);
};

} // namespace hh
