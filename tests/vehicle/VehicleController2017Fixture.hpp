#pragma once

// The six-wheeled test truck of tests/data/vc2017/truck.json with its controller and
// engine sound, floating without gravity so that a test can hold its speed exactly.
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"
#include "support/readJson.hpp"
#include "vehicle/VehicleAudio2017.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace hh::test::vc2017 {

/// Holds its body at a set velocity: its frame call comes before the controller's (it is
/// made first), so the controller measures exactly that velocity.
class TruckSpeedPin : public Component {
public:
    static constexpr std::string_view kType = "TruckSpeedPin";
    bool pinned = false;
    Vector3 velocity; ///< world, metres per second

    void onFrame() override {
        if (!pinned) return;
        Ref<RigidBody> body = object().component<RigidBody>();
        body->setVelocity(velocity);
        body->setAngularVelocity(Vector3::zero());
    }
};

inline ComponentRegistry truckRegistry() {
    ComponentRegistry r = registerAllComponents();
    r.add<TruckSpeedPin>();
    return r;
}

/// The truck's description, with a speed pin put first on the truck and `edit` applied.
inline std::string truckScene(const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json scene = readJson(std::string(HILLHAUL_TEST_DATA_DIR) + "/vc2017/truck.json");
    auto& truck = scene["objects"][0];
    truck["components"].insert(truck["components"].begin(),
                               nlohmann::json::object({{"type", "TruckSpeedPin"}}));
    if (edit) edit(scene);
    return scene.dump();
}

struct Truck : ::testing::Test {
    TestWorld world{truckRegistry()};
    SceneObject* truck = nullptr;
    Ref<VehicleController2017> vc;
    Ref<VehicleAudio2017> audio;
    Ref<RigidBody> body;
    Ref<TruckSpeedPin> pin;

    /// Builds the scene (named `sceneName`) without running a frame.
    void load(std::string sceneName = "Level1",
              const std::function<void(nlohmann::json&)>& edit = {}) {
        world.load(truckScene(edit), std::move(sceneName));
        Ref<SceneObject> t = world.scene().find("Truck");
        ASSERT_TRUE(t);
        truck = t.get();
        vc = truck->component<VehicleController2017>();
        audio = truck->component<VehicleAudio2017>();
        body = truck->component<RigidBody>();
        pin = truck->component<TruckSpeedPin>();
        ASSERT_TRUE(vc && audio && body && pin);
    }
    Wheel& wheel(int i) { return *vc->Wheel_Colliders[i]; }
    /// Holds the truck at `mph` along its forward axis (negative: backwards) from the next
    /// frame on; the controller sees it from the frame after.
    void holdMph(float mph) {
        pin->pinned = true;
        pin->velocity =
            truck->transform().forward() * (mph / VehicleController2017::kMetresPerSecondToMph);
    }
    /// Holds `mph`, gives the inputs and runs `frames` frames.
    void drive(float mph, float throttle, float steer = 0, bool hand = false, int frames = 3) {
        holdMph(mph);
        vc->Move(throttle, steer, hand);
        world.step(frames);
    }
    AudioSource& engineSource() { return *audio->audioSource; }
};

/// Puts the truck `height` metres above its rest height, with gravity, over a floor.
inline void onTheGround(nlohmann::json& scene, float height = 0) {
    auto& truck = scene["objects"][0];
    truck["position"] = {0, 1.15f + height, 0};
    truck["components"][1]["fields"]["useGravity"] = true;
    scene["objects"].push_back(nlohmann::json::parse(R"({"id": "floor", "name": "Floor",
        "position": [0, -1, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [800, 2, 800]}}]})"));
}

} // namespace hh::test::vc2017
