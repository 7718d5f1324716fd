/*
 * Builds the overrides that turn `autoSwitch` on, keyed by the input system's type name.
 */
#include "input/TouchScreen.hpp"

#include "input/InputSystem.hpp"

namespace hh {

SceneOverrides touchScreenOverrides() {
    SceneOverrides overrides;
    overrides.set(std::string(InputSystem::kType), "autoSwitch", true);
    return overrides;
}

} // namespace hh
