#pragma once

#include "level/ItemManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace hh::test {

/// A small level: the run with its labels, gauge and alarm, the finish menu published by
/// `ObjectsToTurnOnOff`, and a truck tagged "Player" (a 2 m box with a
/// `VehicleController2017`, no gravity) at x = -6, ready to be pushed along +x into the
/// zones a test adds. `extra` is more objects (JSON, comma-separated); `truckComponents`
/// replaces the truck's controller; without `publishMenu` the scene has no
/// `ObjectsToTurnOnOff`.
inline std::string levelScene(std::string_view extra = "", std::string_view truckComponents = "",
                              bool publishMenu = true) {
    std::string json = R"({"objects": [
    {"id": "ui", "name": "UI", "components": [)";
    if (publishMenu)
        json += R"({"type": "ObjectsToTurnOnOff", "fields": {
        "finishMenu": {"object": "finish"}, "FinishCoinsText": {"object": "finishCoins"}}})";
    json += R"(]},
    {"id": "finish", "name": "FinishMenu", "parent": "ui", "active": false},
    {"id": "finishTitle", "name": "FinishTitle", "parent": "finish",
     "components": [{"type": "Label", "fields": {"text": "Level Complete"}}]},
    {"id": "finishCoins", "name": "FinishCoins", "parent": "finish", "components": [{"type": "Label"}]},
    {"id": "best", "name": "Best", "parent": "finish", "components": [{"type": "Label"}]},
    {"id": "current", "name": "Current", "parent": "finish", "components": [{"type": "Label"}]},
    {"id": "score", "name": "Score", "components": [{"type": "Label"}]},
    {"id": "gauge", "name": "Gauge", "components": [{"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 100, "wholeNumbers": true}}]},
    {"id": "fuelText", "name": "FuelText", "components": [{"type": "Label", "fields": {"text": "Fuel"}}]},
    {"id": "clock", "name": "Clock", "components": [{"type": "Label"}]},
    {"id": "alarm", "name": "Alarm", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
    {"id": "run", "name": "Run", "components": [{"type": "ItemManager", "fields": {
        "ScoreText": {"object": "score"}, "FinishMenuText": {"object": "finishTitle"},
        "FuelSlider": {"object": "gauge"}, "FuelText": {"object": "fuelText"},
        "Alarm": {"object": "alarm"}, "finishMenu": {"object": "finish"},
        "timerText": {"object": "clock"}, "bestTime": {"object": "best"},
        "currentTime": {"object": "current"}}}]},
    {"id": "truck", "name": "Truck", "tag": "Player", "position": [-6, 0, 0], "components": [
        {"type": "RigidBody", "fields": {"mass": 1000, "useGravity": false}},
        {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}})";
    json += truckComponents.empty()
                ? R"(, {"type": "VehicleController2017", "fields": {"canControl": true}})"
                : ", " + std::string(truckComponents);
    json += "]}";
    if (!extra.empty()) json += ",\n" + std::string(extra);
    json += "]}";
    return json;
}

/// A trigger box of `size` metres centred on x along the truck's path, carrying `component`
/// (a component's JSON).
inline std::string zone(std::string_view id, float x, std::string_view component, float size = 2) {
    std::string s = std::to_string(size);
    return R"({"id": ")" + std::string(id) + R"(", "name": ")" + std::string(id) +
           R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [)" +
           R"({"type": "BoxCollider", "fields": {"isTrigger": true, "size": [)" + s + ", " + s +
           ", " + s + "]}}, " + std::string(component) + "]}";
}

/// A test world holding a level scene, with what the tests read from it.
struct LevelWorld {
    TestWorld world;

    void load(std::string_view json, std::string name = "Level1") { world.load(json, name); }
    Scene& scene() { return world.scene(); }
    PreferenceStore& prefs() { return world.prefs(); }
    ItemManager& run() { return *scene().findComponent<ItemManager>(); }
    SceneObject& object(std::string_view name) { return objectNamed(scene(), name); }
    std::string text(std::string_view name) { return object(name).component<Label>()->text; }
    SceneObject& truck() { return object("Truck"); }
    RigidBody& truckBody() { return *truck().component<RigidBody>(); }
    VehicleController2017& controller() { return *truck().component<VehicleController2017>(); }
    /// Sets the truck moving along +x.
    void push(float speed) { truckBody().setVelocity({speed, 0, 0}); }
    double gameTime() { return world.engine().time().gameTime; }
    /// Steps frames until `done` holds (at most `maxSeconds` of real time); true if it did.
    template <class F> bool stepUntil(F&& done, float maxSeconds = 60) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i)
            world.step();
        return done();
    }
};

} // namespace hh::test
