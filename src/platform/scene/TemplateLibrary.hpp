#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Vector3.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hh {

class Scene;
class SceneObject;

/// Stored object hierarchies (templates/NAME.json) and copies of them in a scene. Each
/// template is read and checked once; copies are built from the checked description.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// A copy of the named template with its root at a world pose. Its components get their
    /// creation calls before this returns (when the scene is live).
    Result<Ref<SceneObject>> instantiate(Scene& scene, std::string_view name, Vector3 position,
                                         Quaternion rotation);
    /// A copy of the named template at the pose its description gives its root.
    Result<Ref<SceneObject>> instantiate(Scene& scene, std::string_view name);

private:
    Result<Ref<SceneObject>> build(Scene& scene, std::string_view name, const Vector3* position,
                                   const Quaternion* rotation);
    Result<const nlohmann::json*> checked(Scene& scene, std::string_view name);

    std::filesystem::path folder_;
    std::map<std::string, nlohmann::json, std::less<>> checked_;
};

} // namespace hh
