#pragma once

#include <cstdint>

namespace hh {

class Component;

/// Pays an advertising reward of `amount` coins: through the scene's coin balance when an
/// active one exists (a level), else straight into the stored "Coins", saturating.
void payAdReward(Component& payer, std::int32_t amount);

} // namespace hh
