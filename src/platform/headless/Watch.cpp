/*
 * Splits the text of a watch once into an object, component, field or saved key, then looks the
 * value up afresh after each frame and logs it when its printed form differs from the last. Which
 * parts are filled decides where the lookup goes: a saved key first, then an engine value when no
 * component is named, then a component's fields. No component pointer is kept between frames, so a
 * watch survives objects being destroyed or scenes changing.
 */
#include "platform/headless/Watch.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/FieldWriter.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <charconv>
#include <cstdio>

namespace hh {

using nlohmann::json;

namespace {

constexpr std::string_view kPrefsPrefix = "prefs.";

// Gives the fewest digits that read back as the same float: 0.1f prints as 0.1, not 0.10000000149.
std::string shortest(float f) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, p) : "?";
}

/// A field's value as a watch prints it: numbers as the floats they are, lists as [a, b].
std::string text(const json& v) {
    // JSON holds the number as a double, so it is narrowed to float first; otherwise the extra
    // digits of the wider type would be printed.
    if (v.is_number_float()) return shortest(static_cast<float>(v.get<double>()));
    if (v.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + text(v[i]);
        return out + "]";
    }
    // Strings come out quoted and escaped, so an empty one still shows as "" in the log.
    return v.dump();
}

std::string text(const ReadOnlyValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, float>)
                return shortest(x);
            else
                return json(x).dump();
        },
        v);
}

/// Finds one field or read-only value of a component by name.
class FieldProbe : public FieldVisitor {
public:
    explicit FieldProbe(std::string_view name) : name_(name) {}
    void visit(const Field& field) override {
        // The first match wins: once something is found, later fields or read-only values of the
        // same name are ignored.
        if (!found_ && field.name == name_) found_ = text(FieldWriter::value(field.slot));
    }
    void visitReadOnly(const ReadOnly& r) override {
        if (!found_ && r.name == name_) found_ = text(r.read());
    }
    const std::optional<std::string>& found() const { return found_; }

private:
    // Only a view: the string passed to the constructor must outlive the probe, as the watch's
    // field_ does in read().
    std::string_view name_;
    std::optional<std::string> found_;
};

} // namespace

Result<Watch> Watch::parse(std::string_view text) {
    Watch w;
    w.name_ = text;
    if (text == "time.scale" || text == "scene" || text == "overlay" || text == "accelerometer") {
        // component_ stays empty here, which is how read() knows an engine value from a
        // component's field.
        w.field_ = text;
        return w;
    }
    // A bare "prefs." is not taken as a key; it falls through and is refused below because nothing
    // follows its dot.
    if (text.starts_with(kPrefsPrefix) && text.size() > kPrefsPrefix.size()) {
        w.pref_ = text.substr(kPrefsPrefix.size());
        return w;
    }
    std::string_view rest = text;
    // The last slash splits, so an object name may hold slashes itself: "A/B/Car.speed" gives
    // object "A/B", component "Car" and field "speed".
    if (std::size_t slash = rest.rfind('/'); slash != std::string_view::npos) {
        w.object_ = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
    }
    std::size_t dot = rest.find('.');
    // Both sides of the dot must be non-empty. "/Car.speed" is refused too, since an empty object_
    // would make read() search the whole scene instead.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size() ||
        (text.find('/') != std::string_view::npos && w.object_.empty()))
        return Result<Watch>::failure(
            "'" + std::string(text) +
            "': expected OBJECT/Component.field, Component.field, time.scale, scene, overlay, "
            "accelerometer or prefs.KEY");
    w.component_ = rest.substr(0, dot);
    w.field_ = rest.substr(dot + 1);
    return w;
}

Result<std::string> Watch::read(Engine& engine) const {
    using Out = Result<std::string>;
    // Must come before the test of component_, which is empty for a saved key as well.
    if (pref_) {
        for (const PreferenceStore::Entry& e : engine.prefs().entries()) {
            if (e.key != *pref_) continue;
            switch (e.kind) {
            case PreferenceStore::Kind::Int:
                return std::to_string(e.i);
            case PreferenceStore::Kind::Float:
                return shortest(e.f);
            case PreferenceStore::Kind::String:
                return json(e.s).dump();
            }
        }
        return Out::failure("nothing is saved under '" + *pref_ + "'");
    }
    if (component_.empty()) {
        if (field_ == "scene") return json(engine.activeSceneName()).dump();
        if (field_ == "overlay") {
            json texts = json::array();
            for (const Overlay::Text& t : engine.overlay().texts())
                texts.push_back(t.text);
            return texts.dump();
        }
        if (field_ == "accelerometer") {
            // + 0 prints a negative zero as 0.
            const Vector3 a = engine.accelerometer().acceleration + Vector3{0, 0, 0};
            return "[" + shortest(a.x) + ", " + shortest(a.y) + ", " + shortest(a.z) + "]";
        }
        // parse() lets only four names through without a component, so what remains here is
        // time.scale.
        return shortest(engine.time().timeScale);
    }
    Component* target = nullptr;
    if (!object_.empty()) {
        Ref<SceneObject> o = engine.scene().find(object_);
        if (!o) return Out::failure("there is no active object named '" + object_ + "'");
        for (auto& c : o->allComponents())
            if (c->alive() && c->typeName() == component_) {
                target = c.get();
                break;
            }
        if (!target) return Out::failure("'" + object_ + "' has no " + component_);
    } else {
        // Unlike the search by object name, this one goes over the scene's components, so each
        // owner's active state has to be tested here.
        for (Component* c : engine.scene().components())
            if (c->alive() && c->typeName() == component_ && c->object().activeInHierarchy()) {
                target = c;
                break;
            }
        if (!target) return Out::failure("there is no active " + component_ + " component");
    }
    // The component describes its fields to the probe, which keeps the text of the one asked for;
    // the value is read during that call.
    FieldProbe probe(field_);
    Fields fields(probe);
    target->describeFields(fields);
    if (!probe.found()) return Out::failure(component_ + " has no field '" + field_ + "'");
    return *probe.found();
}

void Watch::afterFrame(Engine& engine) {
    auto value = read(engine);
    if (!value) {
        // saidNothing_ is never cleared, so a value lost a second time goes unreported. Clearing
        // last_ makes a value that returns print again even if unchanged: 3, nothing, 3 logs "= 3"
        // twice.
        if (!saidNothing_) logLine("watch " + name_ + ": " + value.error());
        saidNothing_ = true;
        last_.reset();
        return;
    }
    // Compares printed text; an empty last_ equals no value, so the first reading is always
    // logged.
    if (last_ == value.value()) return;
    last_ = value.value();
    char when[64];
    std::snprintf(when, sizeof when, "frame %llu t=%.2f ",
                  static_cast<unsigned long long>(engine.time().frame), engine.time().gameTime);
    logLine(when + name_ + " = " + *last_);
}

} // namespace hh
