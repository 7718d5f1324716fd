#pragma once

namespace hh {

/// The coin balance after adding `amount` (negative to spend), held within the range of the
/// saved int instead of wrapping: a balance near the top stays at 2147483647, one near the
/// bottom at -2147483648. Every change of "Coins" goes through here.
int addCoins(int balance, int amount);

} // namespace hh
