#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Switches on the content of the level chosen in the menus ("LevelID") and lifts it to
/// the top of the scene's hierarchy, keeping its place in the world. Scenes whose name
/// contains "Garage" or "Menu" are not levels: there it does nothing.
class LevelLoader : public Component {
public:
    static constexpr std::string_view kType = "LevelLoader";

    List<Ref<SceneObject>> Levels; ///< each level's content, by level number

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Whether a scene of this name is a level scene (not a garage or a menu).
    static bool isLevelScene(std::string_view sceneName);
};

} // namespace hh
