/*
 * Fills the upgrade panel from the store and sells levels through one shared path. Each button
 * builds a Kind, which ties a held level, key prefix, price list and labels together, and hands it
 * to the same purchase code. The store has the final word: a purchase reads the truck, level and
 * balance again and never relies on the held levels. The labels follow the displayed truck only
 * when LoadUpgrade runs, so it must run again after a change of truck.
 */
#include "menu/UpgradeSystem.hpp"

#include "menu/refusePurchase.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void UpgradeSystem::describeFields(Fields& f) {
    f.operation<&UpgradeSystem::LoadUpgrade>(*this)
        .operation<&UpgradeSystem::EngineUpgrade>(*this)
        .operation<&UpgradeSystem::SpeedUpgrade>(*this)
        .operation<&UpgradeSystem::FuelUpgrade>(*this)
        .operation<&UpgradeSystem::ToggleUpgradeMenu>(*this);
    f.field<&UpgradeSystem::tEngine>(*this)
        .field<&UpgradeSystem::tSpeed>(*this)
        .field<&UpgradeSystem::tFuel>(*this)
        .field<&UpgradeSystem::maxUpgradeLevel>(*this, FieldRange{0})
        .field<&UpgradeSystem::ScoreTXT>(*this)
        .field<&UpgradeSystem::EngineTXT>(*this)
        .field<&UpgradeSystem::SpeedTXT>(*this)
        .field<&UpgradeSystem::FuelTXT>(*this)
        .field<&UpgradeSystem::enginePrice>(*this, FieldRange{0})
        .field<&UpgradeSystem::speedPrice>(*this, FieldRange{0})
        .field<&UpgradeSystem::fuelPrice>(*this, FieldRange{0})
        .field<&UpgradeSystem::enginePriceText>(*this)
        .field<&UpgradeSystem::speedPriceText>(*this)
        .field<&UpgradeSystem::fuelPriceText>(*this)
        .field<&UpgradeSystem::Shop>(*this);
}

void UpgradeSystem::onStart() {
    LoadUpgrade();
}

// The Kind refers to this component's own fields, so setting its level sets tEngine, and it must
// not outlive the component.
UpgradeSystem::Kind UpgradeSystem::engineKind() {
    return {tEngine,         keys::kEngine, enginePrice,         EngineTXT,
            enginePriceText, true,          "The engine upgrade"};
}
UpgradeSystem::Kind UpgradeSystem::speedKind() {
    return {tSpeed, keys::kSpeed, speedPrice, SpeedTXT, speedPriceText, true, "The speed upgrade"};
}
UpgradeSystem::Kind UpgradeSystem::fuelKind() {
    return {tFuel, keys::kFuel, fuelPrice, FuelTXT, fuelPriceText, false, "The fuel upgrade"};
}

void UpgradeSystem::LoadUpgrade() {
    PreferenceStore& store = engine().prefs();
    int truck = store.readInt(keys::kTruckID);
    Kind kinds[] = {engineKind(), speedKind(), fuelKind()};
    // Levels come first because showPrice picks the price by the held level.
    for (Kind& k : kinds) {
        k.level = store.readInt(familyKey(k.key, truck));
        showLevel(k);
    }
    ScoreTXT->text = std::to_string(currentCoins(store));
    for (Kind& k : kinds)
        showPrice(k);
}

void UpgradeSystem::EngineUpgrade() {
    buy(engineKind());
}
void UpgradeSystem::SpeedUpgrade() {
    buy(speedKind());
}
void UpgradeSystem::FuelUpgrade() {
    buy(fuelKind());
}

// Sells one level in three stages: cheap refusals first, then the change in the store, and the
// held level and labels only once the store reports it saved.
void UpgradeSystem::buy(Kind kind) {
    PreferenceStore& store = engine().prefs();
    // The truck is the one on display now, not when the panel was filled: the player may
    // have browsed to another truck since.
    int truck = store.readInt(keys::kTruckID);
    if (store.readInt(familyKey(keys::kTruck, truck)) != keys::kYes) return;
    const std::string levelKey = familyKey(kind.key, truck);
    // This early look only spares a needless change of the store; the check that counts is
    // repeated inside the update.
    if (store.readInt(levelKey) >= maxUpgradeLevel) return;
    // Refused before anything is charged when the store cannot save, so the player does not get a
    // level that would be lost with the session.
    if (!store.canSave()) {
        refusePurchase(store, kind.bought);
        return;
    }

    // The level and its price in one change, on the level and the balance as saved now
    // (another game on the same data folder may have bought or spent meanwhile): both are
    // kept or neither.
    enum class Outcome { Bought, AtTop, TooFew };
    Outcome outcome = Outcome::AtTop;
    int level = kind.level;
    // The callback only reads, decides and writes through `file`; what it found leaves through
    // `outcome` and `level`, and the panel is touched after the save is known. Returning early
    // writes nothing.
    const Status saved = store.update([&](PreferenceEdit& file) {
        level = file.readInt(levelKey);
        if (level >= maxUpgradeLevel) {
            outcome = Outcome::AtTop;
            return;
        }
        if (kind.logsLevel) logLine(std::to_string(level));
        // The price is indexed by the level held before the purchase: going from 3 to 4 costs
        // entry 3. Each list therefore needs an entry for every level below the maximum, 0 to 9
        // when that is 10.
        const int price = kind.prices[level];
        const int coins = file.readInt(keys::kCoins);
        if (coins <= price) {
            outcome = Outcome::TooFew;
            return;
        }
        outcome = Outcome::Bought;
        file.writeInt(levelKey, level + 1);
        file.writeInt(keys::kCoins, addCoins(coins, -price));
    });
    if (!saved) {
        // Nothing changed: the balance, the level and the labels stay as they were.
        refusePurchase(store, kind.bought);
        return;
    }
    // Through the reference this updates the panel's own field, also when nothing was bought, so
    // it takes over a level that another game saved meanwhile.
    kind.level = outcome == Outcome::Bought ? level + 1 : level;
    if (outcome == Outcome::TooFew) Shop->setActive(true);
    if (outcome != Outcome::Bought) return;
    // Read back from the store, so the label shows the balance after the price was taken.
    ScoreTXT->text = std::to_string(store.readInt(keys::kCoins));
    showLevel(kind);
    showPrice(kind);
}

void UpgradeSystem::showLevel(const Kind& kind) const {
    kind.levelText->text = std::to_string(kind.level) + " /" + std::to_string(maxUpgradeLevel);
}

void UpgradeSystem::showPrice(const Kind& kind) const {
    // At the top level there is no next price, and the list need not have an entry for it, so this
    // test must come before the lookup.
    if (kind.level >= maxUpgradeLevel) {
        kind.priceText->text = std::string(kCompleted);
        return;
    }
    kind.priceText->text = std::to_string(kind.prices[kind.level]) + " $";
}

// Ownership is looked up for the stored truck number at each press. For a truck not owned the
// panel stays as it is, open or shut.
void UpgradeSystem::ToggleUpgradeMenu(Ref<SceneObject> target) {
    PreferenceStore& store = engine().prefs();
    int truck = store.readInt(keys::kTruckID);
    if (store.readInt(familyKey(keys::kTruck, truck)) != keys::kYes) return;
    target->setActive(!target->activeSelf());
}

} // namespace hh
