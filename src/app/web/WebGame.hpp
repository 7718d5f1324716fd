#pragma once

#include "platform/scene/ComponentRegistry.hpp"

#include <filesystem>

namespace hh {

/// Starts the game in the browser page: once the player's saved progress has been read from
/// the browser's lasting storage (web/storage.js), opens WebGL 2 on the page's canvas, the
/// devices, the sound and the store, loads the first scene of the build list and runs one
/// frame each time the browser shows one. Returns at once; the page runs the game after.
void startWebGame(ComponentRegistry registry, std::filesystem::path assetsDir);

} // namespace hh
