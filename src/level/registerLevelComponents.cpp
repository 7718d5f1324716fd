#include "level/registerLevelComponents.hpp"

#include "level/Pause.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<Pause>();
}

} // namespace hh
