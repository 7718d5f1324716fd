#pragma once

#include <cstdint>

namespace hh {

/// A coin balance that a level keeps in memory and saves itself. An advertising reward
/// paid during a level goes through it, so the level's own periodic save cannot write an
/// older balance over the reward.
class CoinBalance {
public:
    virtual ~CoinBalance() = default;
    /// Adds `amount` coins (saturating) and saves the balance at once.
    virtual void payCoins(std::int32_t amount) = 0;
};

} // namespace hh
