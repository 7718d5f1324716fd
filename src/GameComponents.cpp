/*
 * Builds the component registry, adding the platform's components first, then the game's.
 */
#include "GameComponents.hpp"

#include "menu/MainUtility.hpp"

namespace hh {

ComponentRegistry registerAllComponents() {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registry.add<MainUtility>();
    return registry;
}

} // namespace hh
