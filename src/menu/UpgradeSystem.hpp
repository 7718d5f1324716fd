#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

/// The garage's upgrade panel: shows the upgrade levels and prices of the truck on display
/// ("TruckID") and sells the next level of engine power, top speed and fuel economy.
class UpgradeSystem : public Component {
public:
    static constexpr std::string_view kType = "UpgradeSystem";
    static constexpr std::string_view kCompleted = "Completed";

    std::int32_t tEngine = 0;          ///< engine level of the truck, as last loaded or bought
    std::int32_t tSpeed = 0;           ///< top-speed level, likewise
    std::int32_t tFuel = 0;            ///< fuel level, likewise
    std::int32_t maxUpgradeLevel = 10; ///< highest level of each kind
    Ref<Label> ScoreTXT;               ///< coin balance
    Ref<Label> EngineTXT;              ///< "3 /10"
    Ref<Label> SpeedTXT;
    Ref<Label> FuelTXT;
    List<std::int32_t> enginePrice; ///< coins for the next engine level, by current level
    List<std::int32_t> speedPrice;
    List<std::int32_t> fuelPrice;
    Ref<Label> enginePriceText; ///< "2500 $", or "Completed" at the top level
    Ref<Label> speedPriceText;
    Ref<Label> fuelPriceText;
    Ref<SceneObject> Shop; ///< shown when the balance does not cover a purchase

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Reads the displayed truck's levels and fills every label.
    void LoadUpgrade();
    void EngineUpgrade();
    void SpeedUpgrade();
    void FuelUpgrade();
    /// Shows or hides `target` (the upgrade panel), for an owned truck only.
    void ToggleUpgradeMenu(Ref<SceneObject> target);

private:
    /// One kind of upgrade: its held level, key prefix, prices and labels.
    struct Kind {
        std::int32_t& level;
        std::string_view key;
        const List<std::int32_t>& prices;
        Ref<Label>& levelText;
        Ref<Label>& priceText;
        bool logsLevel;
        std::string_view bought; ///< what the player is told was (not) bought
    };
    Kind engineKind();
    Kind speedKind();
    Kind fuelKind();
    void buy(Kind kind);
    void showLevel(const Kind& kind) const;
    void showPrice(const Kind& kind) const;
};

} // namespace hh
