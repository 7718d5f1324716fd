#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hh {

/// Field values that stand in for a scene description's own on every component of a type,
/// in every scene built while they are provided: how one kind of device runs the same
/// scenes differently (a touch screen shows the on-screen controls). Checked as the
/// description's own fields are.
class SceneOverrides {
public:
    /// Gives `field` of every `type` component the value `value`.
    void set(const std::string& type, const std::string& field, nlohmann::json value) {
        byType_[type][field] = std::move(value);
    }
    /// The fields a component of `type` reads: its description's `fields` with the
    /// overrides for its type laid over them.
    nlohmann::json applied(std::string_view type, const nlohmann::json& fields) const {
        nlohmann::json merged = fields;
        if (auto it = byType_.find(type); it != byType_.end())
            for (auto& [field, value] : it->second.items())
                merged[field] = value;
        return merged;
    }
    /// Whether any override is set for `type`.
    bool covers(std::string_view type) const { return byType_.find(type) != byType_.end(); }

private:
    std::map<std::string, nlohmann::json, std::less<>> byType_;
};

} // namespace hh
