#pragma once

#include "driving/InputSystem.hpp"
#include "platform/input/KeyScript.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hh::test {

/// A level's user interface around an `InputSystem`: the truck's controller, the on-screen
/// controls (steering wheel, arrow buttons, reverse button), the pause menu, the horn on the
/// input's own object, and two camera views with their switch.
inline std::string levelUi(std::string_view inputFields = "") {
    std::string fields =
        R"("reverseImage": {"object": "rev"}, "reverseOffSprite": "ui/reverse_off.png",
        "reverseOnSprite": "ui/reverse_on.png", "steeringWheel": {"object": "wheel"},
        "sWheel": {"object": "wheel"}, "arrowKeys": {"object": "arrows"},
        "mobileControlls": {"object": "mobile"})";
    if (!inputFields.empty()) fields += ", " + std::string(inputFields);
    return R"({"objects": [
    {"id": "truck", "name": "Truck", "tag": "Player", "components": [{"type": "VehicleController2017"}]},
    {"id": "ui", "name": "LevelUI", "components": [
        {"type": "InputSystem", "fields": {)" +
           fields + R"(}},
        {"type": "Pause", "fields": {"PauseMenu": {"object": "pauseMenu"}, "ScoreText": {"object": "score"}}},
        {"type": "VehicleHorn", "fields": {"hornSource": {"object": "ui"}, "horn": "sounds/horn.ogg",
            "airBrake": "sounds/air_brake.ogg"}},
        {"type": "AudioSource", "fields": {"playOnAwake": false}}]},
    {"id": "mobile", "name": "MobileControlls"},
    {"id": "wheel", "name": "SteeringWheel", "parent": "mobile", "components": [{"type": "SteeringWheel", "fields": {"wheelReleasedSpeed": 0}}]},
    {"id": "arrows", "name": "ArrowKeys", "parent": "mobile"},
    {"id": "rev", "name": "ReverseButton", "parent": "mobile", "components": [
        {"type": "Image", "fields": {"sprite": "ui/reverse_off.png"}}]},
    {"id": "pauseMenu", "name": "PauseMenu", "active": false},
    {"id": "score", "name": "Score", "parent": "pauseMenu", "components": [{"type": "Label"}]},
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "hood", "name": "Hood", "active": false},
    {"id": "switch", "name": "Switch", "components": [
        {"type": "CameraSwitch", "fields": {"cameras": [null, {"object": "hood"}]}}]}]})";
}

inline std::unique_ptr<InputBackend> keyScript(std::string_view script) {
    if (script.empty()) return nullptr;
    return std::make_unique<KeyScript>(KeyScript::parse(script).value());
}

/// A test world with the stored control scheme (none: a fresh install) and scripted keys.
struct InputWorld : TestWorld {
    explicit InputWorld(std::optional<int> controll = {}, std::string_view keys = "")
        : TestWorld(registerAllComponents(), HILLHAUL_ASSETS_DIR, keyScript(keys)) {
        if (controll) {
            EXPECT_TRUE(prefs().writeInt("Controll", *controll).ok());
        }
    }
    /// Loads the level's interface and runs its first frame, at whose end the input finds
    /// the truck.
    void start(std::string_view inputFields = "") {
        load(levelUi(inputFields));
        step(1);
    }
    /// An object by name, also an inactive one.
    SceneObject& object(std::string_view name) { return objectNamed(scene(), name); }
    InputSystem& input() { return *scene().findComponent<InputSystem>(); }
    VehicleController2017& truck() { return *scene().findComponent<VehicleController2017>(); }
};

} // namespace hh::test
