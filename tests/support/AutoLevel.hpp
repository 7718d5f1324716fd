#pragma once

#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace hh::test {

/// A level of the game's own assets driven by the autopilot with the cheapest truck.
struct AutoLevel {
    AutoDriver* driver = nullptr;
    std::unique_ptr<TestWorld> world;

    /// `prepare` runs before the level loads (progress the level reads at its start).
    explicit AutoLevel(const std::string& level,
                       const std::function<void(TestWorld&)>& prepare = {}) {
        auto made = std::make_unique<AutoDriver>();
        driver = made.get();
        world = std::make_unique<TestWorld>(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                                            std::move(made));
        driver->attach(world->engine());
        if (prepare) prepare(*world);
        EXPECT_TRUE(world->engine().loadSceneNow(level).ok());
    }
    Scene& scene() { return world->scene(); }
    Transform& truck() { return scene().findWithTag("Player")->transform(); }
    /// Up to `seconds` of game time, or until the autopilot is done.
    void drive(float seconds) {
        for (int frame = 0; frame < seconds * 60 && !driver->done(); ++frame)
            world->step();
    }
};

} // namespace hh::test
