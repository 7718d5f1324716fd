#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string_view>

namespace hh {

class ItemManager;

/// The finish panel's own figure beside the reward (the finish zone writes that) and the
/// balance (a `BalanceLabel`): the coins the run picked up on the way.
class FinishPanel : public Component {
public:
    static constexpr std::string_view kType = "FinishPanel";

    Ref<Label> pickedUpText; ///< coins picked up during the run, the reward not counted

    void describeFields(Fields& f) override;

    /// Fills the panel's figures from `run`, at the finish.
    void fill(const ItemManager& run);
};

} // namespace hh
