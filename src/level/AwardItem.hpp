#pragma once

namespace hh {

/// What a pickup gives.
enum class AwardItem {
    CoinAward = 0, ///< coins
    FualAward = 1, ///< a full tank
};

} // namespace hh
