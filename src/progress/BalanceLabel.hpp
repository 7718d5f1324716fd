#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Makes the `Label` beside it show the saved coin balance at every moment, whoever changed
/// it: the balance is read again from the file each time the label is shown (another game on
/// the same data folder may have changed it), and from the store after every frame, so a
/// purchase, a finish's reward or an advertising reward shows at once in every label that
/// carries one. The components that own such a label still write it; this keeps it true.
class BalanceLabel : public Component {
public:
    static constexpr std::string_view kType = "BalanceLabel";

    void onEnabled() override;
    void onAfterFrame() override;

private:
    void show(int coins);
};

} // namespace hh
