/*
 * Turns on `autoSwitch` for the `InputSystem` type through scene overrides, either in a new set or
 * in the caller's, which the engine's services then provide.
 */
#include "driving/TouchScreen.hpp"

#include "driving/InputSystem.hpp"
#include "platform/engine/Engine.hpp"

namespace hh {

SceneOverrides touchScreenOverrides() {
    SceneOverrides overrides;
    overrides.set(std::string(InputSystem::kType), "autoSwitch", true);
    return overrides;
}

void useTouchScreen(Engine& engine, SceneOverrides& kept) {
    kept.set(std::string(InputSystem::kType), "autoSwitch", true);
    engine.context().services().provide<SceneOverrides>(kept);
}

} // namespace hh
