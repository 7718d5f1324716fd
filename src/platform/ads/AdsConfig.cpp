/*
 * Builds an AdsConfig by laying the values found in JSON text over a base configuration.
 * `loadFile` reads the file and passes its text to `parse`, which checks the JSON and lets
 * `parseJson` walk the sections. The helpers throw on a bad value, and `parse` turns that into a
 * failed Result, so the caller gets a whole configuration or a message.
 */
#include "platform/ads/AdsConfig.hpp"

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/scene/SceneJson.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace hh {

namespace {

using Json = nlohmann::json;

/// Sets `out` from `j[key]` when present; a value of the wrong kind throws with its name.
template <class T> void read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string("'") + key + "' has the wrong kind of value");
    }
}

// Each platform is read on its own: {"ios": "X"} replaces `ios` and keeps the `android` already in
// `out`.
void readIds(const Json& j, const char* key, PlatformIds& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_object()) throw std::runtime_error(std::string("'") + key + "' is not an object");
    read(*it, "android", out.android);
    read(*it, "ios", out.ios);
}

// A missing key and an empty name both give `fallback`; a name that matches no error throws
// instead.
AdsError readError(const Json& j, const char* key, AdsError fallback) {
    std::string name;
    read(j, key, name);
    if (name.empty()) return fallback;
    auto e = adsErrorNamed(name);
    if (!e) throw std::runtime_error("'" + name + "' is not an advertising error");
    return *e;
}

OfflineShowOutcome outcomeNamed(const std::string& name) {
    if (name == "Completed") return OfflineShowOutcome::Completed;
    if (name == "Skipped") return OfflineShowOutcome::Skipped;
    if (name == "Unknown") return OfflineShowOutcome::Unknown;
    if (name == "Failed") return OfflineShowOutcome::Failed;
    throw std::runtime_error("'" + name +
                             "' is not a show outcome (Completed, Skipped, Unknown, Failed)");
}

void readDelay(const Json& j, const char* key, float& out) {
    read(j, key, out);
    // Zero passes and 1e6 does not. The test is negated so that NaN, which fails every comparison,
    // is refused too. When the key is absent, the value already in `out` is checked.
    if (!(out >= 0 && out < 1e6f))
        throw std::runtime_error(std::string("'") + key + "' is not a delay");
}

// `p` arrives as a copy holding the starting values, so keys left out of `j` keep them and the
// caller's original is untouched.
OfflinePlacement readPlacement(const Json& j, OfflinePlacement p) {
    if (!j.is_object()) throw std::runtime_error("a placement is not an object");
    read(j, "fill", p.fill);
    readDelay(j, "loadDelay", p.loadDelay);
    readDelay(j, "showSeconds", p.showSeconds);
    read(j, "autoClose", p.autoClose);
    read(j, "click", p.click);
    read(j, "picture", p.picture);
    read(j, "loadMessage", p.loadMessage);
    std::vector<std::string> names;
    read(j, "results", names);
    // `names` is empty both for a missing key and for [], so the key is looked up again: missing
    // keeps the inherited outcomes, [] is refused because the last outcome has to repeat.
    if (j.contains("results")) {
        if (names.empty()) throw std::runtime_error("'results' is empty");
        // The list replaces the inherited one: over the built-in Completed, ["Skipped", "Failed"]
        // leaves two outcomes, not three.
        p.outcomes.clear();
        for (auto& n : names)
            p.outcomes.push_back(outcomeNamed(n));
    }
    return p;
}

AdsConfig parseJson(const Json& root, AdsConfig c) {
    if (!root.is_object()) throw std::runtime_error("the configuration is not an object");
    readIds(root, "gameIds", c.ids.gameId);
    if (auto it = root.find("placements"); it != root.end()) {
        readIds(*it, "rewarded", c.ids.rewarded);
        readIds(*it, "interstitial", c.ids.interstitial);
        readIds(*it, "banner", c.ids.banner);
        readIds(*it, "integrationRewarded", c.ids.integrationRewarded);
    }
    auto off = root.find("offline");
    if (off == root.end()) return c;
    if (auto it = off->find("initialization"); it != off->end()) {
        readDelay(*it, "delay", c.initialization.delay);
        read(*it, "fails", c.initialization.fails);
        c.initialization.error = readError(*it, "error", c.initialization.error);
        read(*it, "message", c.initialization.message);
    }
    if (auto it = off->find("ads"); it != off->end()) {
        if (!it->is_object()) throw std::runtime_error("'ads' is not an object");
        // The default must be read before the loop, since the listed placements start from it:
        // with a default `loadDelay` of 2, an entry saying only {"fill": false} also waits 2
        // seconds. Such an entry replaces the one the base held under the same id.
        if (auto d = it->find("default"); d != it->end())
            c.defaultPlacement = readPlacement(*d, c.defaultPlacement);
        for (auto& [id, value] : it->items())
            if (id != "default") c.placements[id] = readPlacement(value, c.defaultPlacement);
    }
    if (auto it = off->find("banner"); it != off->end()) {
        read(*it, "fill", c.banner.fill);
        readDelay(*it, "loadDelay", c.banner.loadDelay);
        read(*it, "picture", c.banner.picture);
        read(*it, "message", c.banner.message);
    }
    return c;
}

} // namespace

// The reference points into this configuration, so it must not outlive it.
const OfflinePlacement& AdsConfig::placement(const std::string& placementId) const {
    auto it = placements.find(placementId);
    return it == placements.end() ? defaultPlacement : it->second;
}

Result<AdsConfig> AdsConfig::parse(std::string_view json, AdsConfig base,
                                   const std::string& label) {
    // Read as scene descriptions are: a key twice in one object, which would otherwise keep
    // only its last value, is refused, and so is nesting no configuration needs.
    auto root = parseDescription(json, label);
    if (!root) return Result<AdsConfig>::failure(root.error());
    try {
        // The base is moved into a working copy, which is dropped if a helper throws halfway.
        return parseJson(root.value(), std::move(base));
    } catch (const std::exception& e) {
        return Result<AdsConfig>::failure(label + ": " + e.what());
    }
}

Result<AdsConfig> AdsConfig::loadFile(const std::filesystem::path& file) {
    auto text = readFile(file, FileKind::Config);
    if (!text) return Result<AdsConfig>::failure(text.error());
    // The empty base means that keys absent from the file take the defaults of the structs.
    return parse(text.value(), {}, file.string());
}

} // namespace hh
