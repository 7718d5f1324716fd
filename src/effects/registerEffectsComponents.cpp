#include "effects/registerEffectsComponents.hpp"

#include "effects/FlareLookAt.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerEffectsComponents(ComponentRegistry& registry) {
    registry.add<FlareLookAt>();
}

} // namespace hh
