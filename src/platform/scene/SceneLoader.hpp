#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Vector3.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class SceneContext;
class Scene;
class SceneObject;

/// Builds scenes from their JSON descriptions. A description is checked whole before the
/// scene is used: a bad one is refused with one message naming the file, the object and
/// the field, and nothing of it runs.
class SceneLoader {
public:
    /// The description file of the named scene: a file NAME.json of the scenes folder whose
    /// real path stays inside the assets folder.
    static Result<std::filesystem::path> sceneFile(const std::filesystem::path& assetsDir,
                                                   std::string_view name);
    /// The name at `index` of the build list (scenes/build.json: {"scenes": [names]}).
    static Result<std::string> sceneNameAt(const std::filesystem::path& assetsDir, int index);
    /// Reads and builds a scene (not yet live) from a description file: any path, but only a
    /// regular file of at most kMaxDescriptionBytes.
    static Result<std::unique_ptr<Scene>> loadFile(SceneContext& context,
                                                   const std::filesystem::path& file);
    /// Builds a scene (not yet live) from description text; `label` names it in messages.
    static Result<std::unique_ptr<Scene>> loadText(SceneContext& context, std::string_view text,
                                                   std::string label, std::string sceneName);

    /// Reads JSON text within the description limits (SceneLimits.hpp: depth, no repeated
    /// key, finite numbers); a syntax error gives its line and column.
    static Result<nlohmann::json> parse(std::string_view text, const std::string& label);
    /// Builds the objects of a parsed description into `scene`. Creation calls wait until
    /// everything is built; the caller makes them. Returns the objects in file order.
    static Result<std::vector<SceneObject*>> build(Scene& scene, const nlohmann::json& doc,
                                                   const std::string& label);
    /// How a file is named in messages: relative to the assets folder when inside it.
    static std::string labelFor(const std::filesystem::path& assetsDir,
                                const std::filesystem::path& file);
};

} // namespace hh
