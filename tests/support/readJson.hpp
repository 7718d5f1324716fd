#pragma once

#include "support/readFile.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace hh::test {

/// The JSON document in `file`; throws when it is missing or not JSON.
inline nlohmann::json readJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(readFile(file));
}

/// The JSON document at `path` in the game's assets folder (as "scenes/MainMenu.json").
inline nlohmann::json assetJson(const std::string& path) {
    return readJson(std::filesystem::path(HILLHAUL_ASSETS_DIR) / path);
}

} // namespace hh::test
