#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"

#include <string>
#include <string_view>

namespace hh {

class Label;
class Toggle;

/// The level-selection panel: shows the coin balance, stores the night-mode choice, and
/// records the chosen level before handing over to the truck selection.
class LevelSelect : public Component {
public:
    static constexpr std::string_view kType = "LevelSelect";

    List<Ref<SceneObject>> Locks;     ///< held for the scene
    Ref<Label> TotalCoins;            ///< shows the coin balance
    List<int> levelValues;            ///< held for the scene
    Ref<SceneObject> Shop;            ///< held for the scene
    Ref<SceneObject> LevelSelectMenu; ///< the level-selection panel
    Ref<SceneObject> CarSelectMenu;   ///< the truck-selection panel (the garage)
    Ref<Toggle> nightMode;            ///< the night-mode switch
    List<Ref<Label>> bestTime;        ///< held for the scene

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Saves the night-mode switch once this frame's changes to it are done.
    void SetNightMode();
    /// Waits for the end of the frame, then writes "NightMode" from the switch.
    Routine SaveNightMode();
    /// Names the packaged level content the level scene creates ("LevelTOActivate").
    void SetLevelName(const std::string& levelName);
    /// The number of the level to be played ("CurrentLevelID").
    void SetLevelID(int levelID);
    /// Records level `Main_Level_id` as chosen and opens the truck selection.
    void SelectLevel(int Main_Level_id);
};

} // namespace hh
