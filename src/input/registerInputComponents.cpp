#include "input/registerInputComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerInputComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
