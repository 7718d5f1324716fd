// Scene descriptions from arbitrary bytes, through the engine's own entry point: each input
// is loaded into a fresh headless engine over the real assets, runs a few frames when it is
// accepted, and is dropped. Nothing may crash, hang, leak or trip a sanitizer.
#include "app/registerAllComponents.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        hh::Log::instance().setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    hh::EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    hh::Engine engine(std::move(config), hh::registerAllComponents());
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine.loadSceneTextNow(text, "Fuzz").ok()) engine.step(3);
    return 0;
}
