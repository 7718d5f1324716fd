#include "menu/LevelSelect.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

#include <string>

namespace hh {

// Writes the store could not save are logged by the store; the menu goes on with the value
// in memory, as it does everywhere else.

void LevelSelect::describeFields(Fields& f) {
    f.operation<&LevelSelect::SetNightMode>(*this)
        .operation<&LevelSelect::SetLevelName>(*this)
        .operation<&LevelSelect::SetLevelID>(*this)
        .operation<&LevelSelect::SelectLevel>(*this);
    f.field<&LevelSelect::Locks>(*this)
        .field<&LevelSelect::TotalCoins>(*this)
        .field<&LevelSelect::levelValues>(*this)
        .field<&LevelSelect::Shop>(*this)
        .field<&LevelSelect::LevelSelectMenu>(*this)
        .field<&LevelSelect::CarSelectMenu>(*this)
        .field<&LevelSelect::nightMode>(*this)
        .field<&LevelSelect::bestTime>(*this);
}

void LevelSelect::onStart() {
    TotalCoins->text = std::to_string(currentCoins(engine().prefs()));
}

void LevelSelect::SetNightMode() {
    startRoutine(SaveNightMode());
}

Routine LevelSelect::SaveNightMode() {
    // The switch's own change handling may still run in this frame; what counts is the
    // state it is left in.
    co_await endOfFrame();
    (void)engine().prefs().writeInt(keys::kNightMode, nightMode->isOn() ? keys::kYes : keys::kNo);
}

void LevelSelect::SetLevelName(const std::string& levelName) {
    (void)engine().prefs().writeString(keys::kLevelTOActivate, levelName);
}

void LevelSelect::SetLevelID(int levelID) {
    (void)engine().prefs().writeInt(keys::kCurrentLevelID, levelID);
}

void LevelSelect::SelectLevel(int Main_Level_id) {
    PreferenceStore& store = engine().prefs();
    (void)store.writeInt(familyKey(keys::kLevel, Main_Level_id), keys::kYes);
    CarSelectMenu->setActive(true);
    (void)store.writeInt(keys::kLevelID, Main_Level_id);
    LevelSelectMenu->setActive(false);
}

} // namespace hh
