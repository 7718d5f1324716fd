#include "menu/VehicleSelect.hpp"

#include "menu/LoadBehindPanel.hpp"
#include "menu/refusePurchase.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Label.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

#include <limits>

namespace hh {

namespace {

constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kUntagged = "Untagged";
constexpr std::string_view kFreeModeScene = "FreeMode";
constexpr std::string_view kLevelScenePrefix = "Level";
constexpr int kFreeMode = 0;
constexpr int kLastLevel = 15;
constexpr std::string_view kTruckBought = "The truck";

} // namespace

// Writes the store could not save are logged by the store; the garage goes on with the value
// in memory. A purchase is one change of the store, and a purchase not saved is not made.

void VehicleSelect::describeFields(Fields& f) {
    f.operation<&VehicleSelect::NextVehicle>(*this)
        .operation<&VehicleSelect::PrevVehicle>(*this)
        .operation<&VehicleSelect::BuyVehicle>(*this)
        .operation<&VehicleSelect::SelectVehicle>(*this);
    f.field<&VehicleSelect::vehicles>(*this)
        .field<&VehicleSelect::point>(*this)
        .field<&VehicleSelect::Values>(*this, FieldRange{0, std::numeric_limits<int>::max()})
        .field<&VehicleSelect::Lock>(*this)
        .field<&VehicleSelect::Shop>(*this)
        .field<&VehicleSelect::Buy>(*this)
        .field<&VehicleSelect::ID>(*this)
        .field<&VehicleSelect::TotalScore>(*this)
        .field<&VehicleSelect::VehicleValue>(*this)
        .field<&VehicleSelect::Loading>(*this)
        .field<&VehicleSelect::LevelNameDay>(*this)
        .field<&VehicleSelect::LevelNameNight>(*this);
}

std::optional<std::string> VehicleSelect::levelScene(int levelID) {
    if (levelID == kFreeMode) return std::string(kFreeModeScene);
    if (levelID < 1 || levelID > kLastLevel) return std::nullopt;
    return std::string(kLevelScenePrefix) + std::to_string(levelID);
}

void VehicleSelect::onStart() {
    PreferenceStore& store = engine().prefs();
    ID = store.readInt(keys::kTruckID);
    // A stored number the list does not cover (a list made shorter, a damaged store) would
    // leave the stand empty and the garage stuck: the nearest truck is shown instead, and
    // stored, so that the paint and the level act on the truck on display.
    if (!vehicles.empty() && (ID < 0 || ID >= vehicles.size())) {
        const int shown = ID < 0 ? 0 : vehicles.size() - 1;
        logLine("VehicleSelect: stored truck " + std::to_string(ID) + " is not in the list of " +
                std::to_string(vehicles.size()) + " trucks; showing truck " +
                std::to_string(shown));
        ID = shown;
        (void)store.writeInt(keys::kTruckID, ID);
    }
    showTruck();
    started_ = true;
    TotalScore->text = std::to_string(currentCoins(store));
    showOwnership();
}

void VehicleSelect::onEnabled() {
    // The first showing is the start's; later ones bring back what a hiding took away.
    if (!started_) return;
    showTruck();
    showOwnership();
}

void VehicleSelect::onDisabled() {
    // Only a hidden garage takes its truck along; a scene being left clears everything.
    if (!started_ || object().activeInHierarchy()) return;
    removeTruck();
}

void VehicleSelect::NextVehicle() {
    browse(+1);
}

void VehicleSelect::PrevVehicle() {
    browse(-1);
}

void VehicleSelect::browse(int step) {
    if (step > 0 && ID < vehicles.size() - 1) ++ID;
    if (step < 0 && ID > 0) --ID;
    (void)engine().prefs().writeInt(keys::kTruckID, ID);
    // The truck on the stand is made afresh even when the number stayed at an end.
    removeTruck();
    showTruck();
    showOwnership();
}

void VehicleSelect::removeTruck() {
    Ref<SceneObject> old = scene().findWithTag(kPlayerTag);
    if (!old) return;
    // Hidden, it is not drawn beside the next one; untagged, it is no longer taken for the
    // truck on display, so a second click in the same frame replaces the new one.
    old->setTag(std::string(kUntagged));
    old->setActive(false);
    old->destroy();
}

void VehicleSelect::showTruck() {
    const std::string& name = vehicles[ID];
    const Transform& at = point->transform();
    engine().instantiate(name, at.position(), at.rotation());
}

bool VehicleSelect::owned() const {
    return isYes(engine().prefs(), familyKey(keys::kTruck, ID));
}

void VehicleSelect::showOwnership() {
    const bool forSale = !owned();
    Lock->setActive(forSale);
    Buy->setActive(forSale);
    VehicleValue->text = forSale ? std::to_string(Values[ID]) : std::string(kOwnedText);
}

void VehicleSelect::BuyVehicle() {
    const int price = Values[ID];
    if (owned()) {
        // Already bought: the controls are put right, and nothing is charged.
        showOwnership();
        return;
    }
    PreferenceStore& store = engine().prefs();
    if (!store.canSave()) {
        refusePurchase(store, kTruckBought);
        return;
    }
    // The truck and its price in one change, on the balance and the trucks as saved now:
    // both are kept or neither, and a second game on the same data folder cannot spend the
    // same coins again.
    const std::string truckKey = familyKey(keys::kTruck, ID);
    bool enough = true;
    const Status saved = store.update([&](PreferenceEdit& file) {
        if (isYes(file, truckKey)) return; // bought meanwhile by another game: not again
        const int coins = file.readInt(keys::kCoins);
        enough = coins >= price;
        if (!enough) return;
        file.writeInt(truckKey, keys::kYes);
        file.writeInt(keys::kCoins, addCoins(coins, -price));
    });
    if (!saved) {
        // Nothing changed: the balance shown and the lock stay as they were.
        refusePurchase(store, kTruckBought);
        return;
    }
    TotalScore->text = std::to_string(store.readInt(keys::kCoins));
    if (!enough) {
        Shop->setActive(true);
        return;
    }
    showOwnership();
}

void VehicleSelect::SelectVehicle() {
    if (!owned()) return;
    PreferenceStore& store = engine().prefs();
    (void)store.writeInt(keys::kTruckID, ID);
    const int levelID = store.readInt(keys::kLevelID);
    const std::optional<std::string> sceneName = levelScene(levelID);
    if (!sceneName) {
        // No scene plays this number; the garage stays usable rather than behind the panel.
        logLine("VehicleSelect: no scene for level " + std::to_string(levelID));
        return;
    }
    (void)loadBehindPanel(engine(), *Loading, *sceneName);
}

} // namespace hh
