#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace hh {

class Label;

/// The garage: shows one truck at a time on the stand, steps through the trucks, buys the
/// one on display and drives it into the chosen level or the free mode. Trucks are numbered
/// by their place in `vehicles`; the same number indexes the prices and the truck keys.
/// The truck on the stand belongs to the garage panel: hiding the panel takes it away, and
/// showing the panel again puts the truck on display back.
class VehicleSelect : public Component {
public:
    static constexpr std::string_view kType = "VehicleSelect";

    /// One truck template per truck number, each by its template name (the file
    /// templates/NAME.json is written "NAME").
    List<std::string> vehicles;
    Ref<SceneObject> point;   ///< the stand: the truck on display is created at its pose
    List<int> Values;         ///< price in coins of each truck, by truck number
    Ref<SceneObject> Lock;    ///< lock sign, shown while the truck on display is not owned
    Ref<SceneObject> Shop;    ///< panel shown when a purchase fails for lack of coins
    Ref<SceneObject> Buy;     ///< buy button, shown while the truck on display is not owned
    int ID = 0;               ///< number of the truck on display
    Ref<Label> TotalScore;    ///< shows the coin balance
    Ref<Label> VehicleValue;  ///< the price of the truck on display, or `kOwnedText`
    Ref<SceneObject> Loading; ///< loading panel shown while a level scene loads
    std::string LevelNameDay = "MainLevel";   ///< held for the scene
    std::string LevelNameNight = "MainLevel"; ///< held for the scene

    /// What `VehicleValue` shows for a truck the player owns, in place of a price.
    static constexpr std::string_view kOwnedText = "Owned";

    void describeFields(Fields& f) override;
    void onStart() override;
    void onEnabled() override;
    void onDisabled() override;

    /// Shows the next truck; the last one stays.
    void NextVehicle();
    /// Shows the previous truck; truck 0 stays.
    void PrevVehicle();
    /// Buys the truck on display if the balance covers its price, else shows `Shop`. A
    /// truck already owned is not charged for again.
    void BuyVehicle();
    /// Drives the truck on display, when owned, into the scene of the chosen mode or level.
    void SelectVehicle();

    /// The scene played for a "LevelID": "FreeMode" for 0, "Level1" to "Level15" for 1 to
    /// 15, none for any other number.
    static std::optional<std::string> levelScene(int levelID);

private:
    void browse(int step);
    /// Puts a fresh copy of truck `ID` on the stand.
    void showTruck();
    /// Takes the truck on display off the stand: hidden at once (not drawn again this
    /// frame) and gone at the end of the frame.
    void removeTruck();
    /// `Lock` and `Buy` shown for a truck not owned, hidden for an owned one; `VehicleValue`
    /// shows the price of one not owned, `kOwnedText` for one owned.
    void showOwnership();
    bool owned() const;
    bool started_ = false;
};

} // namespace hh
