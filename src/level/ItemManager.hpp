#pragma once

#include "level/LevelOutcome.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// The bookkeeping of one drive through a level: coins, fuel, clock, best times, and the
/// run's one outcome.
class ItemManager : public Component {
public:
    static constexpr std::string_view kType = "ItemManager";

    std::int32_t TotalScore = 0;
    std::int32_t TotalFuel = 100;
    float FualInterval = 0.3f;

    void describeFields(Fields& f) override;

    /// The run's outcome so far (None while it runs).
    LevelOutcome outcome() const { return outcome_; }
    /// Seconds of run time at which the outcome was decided.
    float outcomeTime() const { return outcomeTime_; }
    /// Decides the outcome, unless one was decided already: true when this one stands.
    bool decideOutcome(LevelOutcome outcome);

private:
    LevelOutcome outcome_ = LevelOutcome::None;
    float outcomeTime_ = 0;
};

} // namespace hh
