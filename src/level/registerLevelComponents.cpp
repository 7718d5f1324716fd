#include "level/registerLevelComponents.hpp"

#include "level/DrivePath.hpp"
#include "level/ItemManager.hpp"
#include "level/Pause.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<ItemManager>();
    registry.add<Pause>();
    registry.add<DrivePath>();
}

} // namespace hh
