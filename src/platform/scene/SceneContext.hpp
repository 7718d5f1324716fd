#pragma once

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RoutineRunner.hpp"
#include "platform/scene/ServiceSet.hpp"
#include "platform/scene/Time.hpp"

#include <filesystem>

namespace hh {

/// What every scene shares with whatever runs it (the engine, a tool, a test): the
/// component registry, the assets folder, the clocks, the routines and the services of the
/// layers above. It outlives the scenes built on it.
class SceneContext {
public:
    SceneContext(ComponentRegistry registry, std::filesystem::path assetsDir)
        : registry_(std::move(registry)), assetsDir_(std::move(assetsDir)) {}
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    const ComponentRegistry& registry() const { return registry_; }
    ComponentRegistry& registry() { return registry_; }
    /// The folder that scene, template and asset paths are relative to.
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineRunner& routines() { return routines_; }
    ServiceSet& services() { return services_; }
    const ServiceSet& services() const { return services_; }

private:
    ComponentRegistry registry_;
    std::filesystem::path assetsDir_;
    Time time_;
    RoutineRunner routines_{time_};
    ServiceSet services_;
};

} // namespace hh
