#pragma once

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/physics/registerPhysicsComponents.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {

/// The game's registry with the physics components.
inline ComponentRegistry physicsRegistry() {
    ComponentRegistry r = registerAllComponents();
    registerPhysicsComponents(r);
    return r;
}

/// A test world with helpers that build physics objects in code.
struct PhysicsFixture : ::testing::Test {
    TestWorld world{physicsRegistry()};

    Scene& scene() { return world.scene(); }

    /// A box: static scenery with mass 0, else a body.
    SceneObject& box(std::string name, Vector3 position, Vector3 size, float mass = 0,
                     Quaternion rotation = {}) {
        SceneObject& o = inactiveObject(std::move(name), position, rotation);
        if (mass > 0) o.addComponent<RigidBody>().mass = mass;
        o.addComponent<BoxCollider>().size = size;
        o.setActive(true);
        return o;
    }

    /// A trigger box on an object of its own.
    SceneObject& triggerBox(std::string name, Vector3 position, Vector3 size) {
        SceneObject& o = inactiveObject(std::move(name), position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = true;
        o.setActive(true);
        return o;
    }

    /// A terrain centred on the origin, with heights from a function of (x, z).
    template <class F> TerrainCollider& terrain(int resolution, float extent, F&& height) {
        SceneObject& o = inactiveObject("Terrain", {-extent / 2, 0, -extent / 2});
        auto& t = o.addComponent<TerrainCollider>();
        std::vector<float> h;
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                h.push_back(height(extent * x / (resolution - 1) - extent / 2,
                                   extent * z / (resolution - 1) - extent / 2));
        t.size = {extent, 1, extent};
        t.setHeights(resolution, std::move(h));
        o.setActive(true);
        return t;
    }

    /// A new object, inactive so that its components can be set up before they start.
    SceneObject& inactiveObject(std::string name, Vector3 position, Quaternion rotation = {}) {
        SceneObject& o = scene().createObject(std::move(name));
        o.setActive(false);
        o.transform().setPosition(position);
        o.transform().setRotation(rotation);
        return o;
    }
};

} // namespace hh::test
