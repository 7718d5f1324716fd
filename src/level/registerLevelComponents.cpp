#include "level/registerLevelComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerLevelComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
