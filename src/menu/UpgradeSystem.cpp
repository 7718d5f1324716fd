#include "menu/UpgradeSystem.hpp"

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

UpgradeSystem::Kind UpgradeSystem::engineKind() {
    return {tEngine, keys::kEngine, enginePrice, EngineTXT, enginePriceText, true};
}
UpgradeSystem::Kind UpgradeSystem::speedKind() {
    return {tSpeed, keys::kSpeed, speedPrice, SpeedTXT, speedPriceText, true};
}
UpgradeSystem::Kind UpgradeSystem::fuelKind() {
    return {tFuel, keys::kFuel, fuelPrice, FuelTXT, fuelPriceText, false};
}

void UpgradeSystem::LoadUpgrade() {
    PreferenceStore& store = engine().prefs();
    int truck = store.readInt(keys::kTruckID);
    Kind kinds[] = {engineKind(), speedKind(), fuelKind()};
    for (Kind& k : kinds) {
        k.level = store.readInt(familyKey(k.key, truck));
        showLevel(k);
    }
    ScoreTXT->text = std::to_string(store.readInt(keys::kCoins));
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

void UpgradeSystem::buy(Kind kind) {
    PreferenceStore& store = engine().prefs();
    // The truck and its level are read now, not when the panel was filled: the player may
    // have browsed to another truck since, and a held level would skip or undo paid ones.
    int truck = store.readInt(keys::kTruckID);
    if (store.readInt(familyKey(keys::kTruck, truck)) != keys::kYes) return;
    std::string levelKey = familyKey(kind.key, truck);
    kind.level = store.readInt(levelKey);
    if (kind.level >= maxUpgradeLevel) return;
    if (kind.logsLevel) logLine(std::to_string(kind.level));

    int price = kind.prices[kind.level];
    int coins = store.readInt(keys::kCoins);
    if (coins <= price) {
        Shop->setActive(true);
        return;
    }
    // The level is saved before the coins it costs: should the second write be lost, the
    // player keeps a level not paid for rather than paying for nothing. A write the store
    // could not save is logged by it; the panel goes on with the value in memory.
    ++kind.level;
    (void)store.writeInt(levelKey, kind.level);
    int balance = addCoins(coins, -price);
    (void)store.writeInt(keys::kCoins, balance);

    ScoreTXT->text = std::to_string(balance);
    showLevel(kind);
    showPrice(kind);
}

void UpgradeSystem::showLevel(const Kind& kind) const {
    kind.levelText->text = std::to_string(kind.level) + " /" + std::to_string(maxUpgradeLevel);
}

void UpgradeSystem::showPrice(const Kind& kind) const {
    if (kind.level >= maxUpgradeLevel) {
        kind.priceText->text = std::string(kCompleted);
        return;
    }
    kind.priceText->text = std::to_string(kind.prices[kind.level]) + " $";
}

void UpgradeSystem::ToggleUpgradeMenu(Ref<SceneObject> target) {
    PreferenceStore& store = engine().prefs();
    int truck = store.readInt(keys::kTruckID);
    if (store.readInt(familyKey(keys::kTruck, truck)) != keys::kYes) return;
    target->setActive(!target->activeSelf());
}

} // namespace hh
