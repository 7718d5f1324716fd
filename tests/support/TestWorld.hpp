#pragma once

#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hh::test {

/// An engine on the headless twins (in-memory store unless one is given, no input, fixed
/// 1/60 s frames) over the game's assets, with every game component registered plus the
/// test's own.
class TestWorld {
public:
    explicit TestWorld(ComponentRegistry registry = registerAllComponents(),
                       std::filesystem::path assets = HILLHAUL_ASSETS_DIR,
                       std::unique_ptr<InputBackend> input = nullptr,
                       std::unique_ptr<PreferenceStore> prefs = nullptr)
        : engine_(makeConfig(std::move(assets), std::move(input), std::move(prefs)),
                  std::move(registry)) {}

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    PreferenceStore& prefs() { return engine_.prefs(); }
    void step(int frames = 1) { engine_.step(frames); }
    void simulate(float seconds) { engine_.simulate(seconds); }

    /// Replaces the scene with one built from JSON text; the test fails if it is refused.
    void load(std::string_view json, std::string name = "Test") {
        Status s = engine_.loadSceneTextNow(json, std::move(name));
        ASSERT_TRUE(s.ok()) << s.error();
    }

private:
    static EngineConfig makeConfig(std::filesystem::path assets,
                                   std::unique_ptr<InputBackend> input,
                                   std::unique_ptr<PreferenceStore> prefs) {
        EngineConfig c;
        c.assetsDir = std::move(assets);
        c.input = std::move(input);
        c.prefs = std::move(prefs);
        return c;
    }
    Engine engine_;
};

} // namespace hh::test
