#include "ads/registerAdsComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerAdsComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
