/*
 * Formats the log line `callGuarded` writes from its catch blocks when a component's call throws.
 */
#include "platform/scene/GuardedCall.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

void logCallFailure(const Component& component, std::string_view call, std::string_view what) {
    // Checks for an object first, so a detached component is logged as '?'.
    std::string objectName = component.hasObject() ? component.object().name() : "?";
    logLine("Error in " + component.typeName() + " on '" + objectName + "' (" + std::string(call) +
            "): " + std::string(what));
}

} // namespace hh
