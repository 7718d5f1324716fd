#pragma once

#include "level/ItemManager.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// The finish zone: the first truck or cargo to enter it finishes the run. It pays the
/// finish coins and saves them, records the best time, shows the finish menu and stores
/// the level's progress 1.5 s later, and freezes the truck 3 s after the finish. A run that
/// has already failed is not finished here.
class FinishTrigger : public Component, public TriggerListener {
public:
    static constexpr std::string_view kType = "FinishTrigger";
    static constexpr std::string_view kLevelClearedLog = "Level Cleared Count";
    /// Seconds of game time from the finish to the progress and the menu.
    static constexpr float kMenuDelay = 1.5f;
    /// Seconds of game time from the finish to the frozen truck.
    static constexpr float kFreezeDelay = 3;
    /// Seconds of game time between tries of progress the store could not save.
    static constexpr float kRetryDelay = 3;

    Ref<SceneObject> FinishMenu;      ///< copied from ObjectsToTurnOnOff before the first frame
    std::int32_t AwardedScore = 4300; ///< coins paid for reaching the finish
    Ref<Label> FinishCoinsText;       ///< copied from ObjectsToTurnOnOff before the first frame
    bool Entered = false;             ///< set once the finish has been reached; never cleared
    Ref<ItemManager> manager;         ///< the level run; the scene's first when left empty

    void describeFields(Fields& f) override;
    void onStart() override;
    void onTriggerEntered(const TriggerReport& report) override;
    void onDestroyed() override;

    /// Stores the level's progress: a level above every one cleared before raises
    /// "LevelCleared" to it and counts one more cleared level. Free mode records nothing.
    void LevelCleared();

private:
    Routine Finishing();
    Routine Wait();
    /// Saves the level's progress, saying whether the store saved it.
    Status clearLevel();
    /// Saves the level's progress if it is still to be saved; true once it is (or the store
    /// cannot save at all).
    bool saveLevel();
    /// Saves the level's progress at once and, while it is not saved (the store's lock held
    /// by another program), again every kRetryDelay; the last try is when the level is left.
    Routine keepTrying();

    bool levelPending_ = false; ///< the level's progress is yet to be saved
};

} // namespace hh
