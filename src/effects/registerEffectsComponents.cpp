#include "effects/registerEffectsComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerEffectsComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
