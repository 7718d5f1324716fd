#include "menu/registerMenuComponents.hpp"

#include "menu/MainUtility.hpp"
#include "menu/UpgradeSystem.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerMenuComponents(ComponentRegistry& registry) {
    registry.add<MainUtility>();
    registry.add<UpgradeSystem>();
}

} // namespace hh
