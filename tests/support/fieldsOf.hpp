#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hh::test {

/// The fields of the first component of type `type` in a scene's description, or null.
inline nlohmann::json fieldsOf(const nlohmann::json& description, const std::string& type) {
    for (const nlohmann::json& o : description["objects"])
        for (const nlohmann::json& c : o["components"])
            if (c["type"] == type) return c.value("fields", nlohmann::json::object());
    return nullptr;
}

} // namespace hh::test
