#include "progress/Coins.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hh {

int addCoins(int balance, int amount) {
    // Every sum of two ints fits in 64 bits, so the clamp sees the true total.
    const std::int64_t total = std::int64_t{balance} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace hh
