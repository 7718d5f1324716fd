/*
 * Makes BalanceLabel known to the component registry, the one type added here.
 */
#include "progress/registerProgressComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "progress/BalanceLabel.hpp"

namespace hh {

void registerProgressComponents(ComponentRegistry& registry) {
    registry.add<BalanceLabel>();
}

} // namespace hh
