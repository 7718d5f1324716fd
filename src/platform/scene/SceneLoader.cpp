#include "platform/scene/SceneLoader.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace hh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// A refusal on the way through a description; caught at the top and turned into a Result.
struct LoadError {
    std::string message;
};

std::string describe(const json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

/// Where in the description a message points.
struct Place {
    const std::string& file;
    std::string object;    ///< "object 'id'"
    std::string component; ///< "component Type"
    [[noreturn]] void fail(const std::string& what) const {
        std::string m = file + ": ";
        if (!object.empty()) m += object;
        if (!component.empty()) m += ", " + component;
        if (!object.empty()) m += ": ";
        throw LoadError{m + what};
    }
};

float readNumber(const json& v, const Place& at, const std::string& field) {
    if (!v.is_number()) at.fail("field '" + field + "': expected a number, got " + describe(v));
    return v.get<float>();
}

template <std::size_t N>
std::array<float, N> readNumbers(const json& v, const Place& at, const std::string& field) {
    if (!v.is_array() || v.size() != N)
        at.fail("field '" + field + "': expected " + std::to_string(N) + " numbers, got " +
                describe(v));
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = readNumber(v[i], at, field);
    return out;
}

Color readColor(const json& v, const Place& at, const std::string& field) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto hex = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) at.fail("field '" + field + "': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c{readNumber(v[0], at, field), readNumber(v[1], at, field),
                readNumber(v[2], at, field), v.size() == 4 ? readNumber(v[3], at, field) : 1.0f};
        return c;
    }
    at.fail("field '" + field + "': expected a colour [r, g, b, a] or \"#RRGGBB\", got " +
            describe(v));
}

bool safeAssetPath(const std::string& p) {
    if (p.empty()) return true;
    fs::path path(p);
    if (path.is_absolute() || p.find('\\') != std::string::npos) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const json& fields, const Place& at,
                    const std::map<std::string, SceneObject*, std::less<>>& ids,
                    const fs::path& assetsDir)
        : fields_(fields), at_(at), ids_(ids), assetsDir_(assetsDir) {}

    void visit(std::string_view name, FieldSlot slot) override {
        declared_.insert(std::string(name));
        auto it = fields_.find(name);
        if (it == fields_.end()) return;
        apply(slot, *it, std::string(name));
    }

    void checkNothingUnknown() const {
        for (auto& [key, value] : fields_.items())
            if (!declared_.count(key)) at_.fail("unknown field '" + key + "'");
    }

private:
    void apply(const FieldSlot& slot, const json& v, const std::string& field) {
        std::visit([&](auto&& s) { set(s, v, field); }, slot);
    }

    void set(int* p, const json& v, const std::string& field) {
        bool whole =
            v.is_number_integer() ||
            (v.is_number_float() &&
             v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())));
        if (!whole) at_.fail("field '" + field + "': expected a whole number, got " + describe(v));
        double d = v.get<double>();
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            at_.fail("field '" + field + "': " + describe(v) +
                     " is out of range for a 32-bit integer");
        *p = static_cast<int>(v.get<long long>());
    }
    void set(float* p, const json& v, const std::string& field) { *p = readNumber(v, at_, field); }
    void set(bool* p, const json& v, const std::string& field) {
        if (!v.is_boolean())
            at_.fail("field '" + field + "': expected true or false, got " + describe(v));
        *p = v.get<bool>();
    }
    void set(std::string* p, const json& v, const std::string& field) {
        if (!v.is_string())
            at_.fail("field '" + field + "': expected a string, got " + describe(v));
        *p = v.get<std::string>();
    }
    void set(Vector2* p, const json& v, const std::string& field) {
        auto a = readNumbers<2>(v, at_, field);
        *p = {a[0], a[1]};
    }
    void set(Vector3* p, const json& v, const std::string& field) {
        auto a = readNumbers<3>(v, at_, field);
        *p = {a[0], a[1], a[2]};
    }
    void set(Quaternion* p, const json& v, const std::string& field) {
        auto a = readNumbers<3>(v, at_, field);
        *p = Quaternion::euler(a[0], a[1], a[2]);
    }
    void set(Color* p, const json& v, const std::string& field) { *p = readColor(v, at_, field); }
    void set(AssetPath* p, const json& v, const std::string& field) {
        if (!v.is_string())
            at_.fail("field '" + field + "': expected an asset path, got " + describe(v));
        std::string path = v.get<std::string>();
        if (!safeAssetPath(path))
            at_.fail("field '" + field + "': asset path '" + path + "' leaves the assets folder");
        p->path = path;
    }
    void set(const EnumSlot& s, const json& v, const std::string& field) {
        if (v.is_string()) {
            for (auto& [n, value] : s.names)
                if (n == v.get<std::string>()) return s.set(value);
        }
        std::string names;
        for (auto& [n, value] : s.names)
            names += (names.empty() ? "" : ", ") + n;
        at_.fail("field '" + field + "': expected one of " + names + ", got " + describe(v));
    }
    void set(const RefSlot& s, const json& v, const std::string& field) {
        if (v.is_null()) {
            s.assign(nullptr, {});
            return;
        }
        if (!v.is_object() || !v.contains("object") || !v["object"].is_string())
            at_.fail("field '" + field + "': expected a reference {\"object\": id} or null, got " +
                     describe(v));
        for (auto& [key, value] : v.items())
            if (key != "object" && key != "component")
                at_.fail("field '" + field + "': unknown key '" + key + "' in a reference");
        std::string id = v["object"].get<std::string>();
        auto it = ids_.find(id);
        if (it == ids_.end())
            at_.fail("field '" + field + "': reference to a missing id '" + id + "'");
        std::string component;
        if (v.contains("component")) {
            if (!v["component"].is_string())
                at_.fail("field '" + field + "': the component of a reference is a type name");
            component = v["component"].get<std::string>();
        }
        std::string why = s.assign(it->second, component);
        if (!why.empty()) at_.fail("field '" + field + "': " + why);
    }
    void set(const std::shared_ptr<ListSlot>& s, const json& v, const std::string& field) {
        if (!v.is_array()) at_.fail("field '" + field + "': expected a list, got " + describe(v));
        s->resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            apply(s->element(i), v[i], field + "[" + std::to_string(i) + "]");
    }

    const json& fields_;
    const Place& at_;
    const std::map<std::string, SceneObject*, std::less<>>& ids_;
    const fs::path& assetsDir_;
    std::set<std::string> declared_;
};

const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys = {"id",     "name",      "tag",      "layer",
                                               "active", "parent",    "position", "rotation",
                                               "scale",  "components"};
    return keys;
}

std::string readString(const json& o, const char* key, const Place& at, std::string fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) at.fail(std::string("'") + key + "' must be a string");
    return o[key].get<std::string>();
}

} // namespace

Result<fs::path> SceneLoader::sceneFile(const fs::path& assetsDir, std::string_view name) {
    fs::path folder = assetsDir / "scenes";
    std::string wanted = std::string(name) + ".json";
    // Only a file that the folder lists under exactly this name: no path can leave it.
    std::error_code ec;
    if (!name.empty() && wanted != "build.json") {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().filename().string() == wanted && entry.is_regular_file(ec))
                return entry.path();
        }
    }
    return Result<fs::path>::failure("No scene named '" + std::string(name) +
                                     "' in the scenes folder (" + folder.string() + ")");
}

Result<std::string> SceneLoader::sceneNameAt(const fs::path& assetsDir, int index) {
    fs::path file = assetsDir / "scenes" / "build.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Result<std::string>::failure("Cannot read the build list " + file.string());
    auto doc = parse(text.str(), labelFor(assetsDir, file));
    if (!doc) return Result<std::string>::failure(doc.error());
    const json& list = doc.value().contains("scenes") ? doc.value()["scenes"] : json();
    if (!list.is_array())
        return Result<std::string>::failure(labelFor(assetsDir, file) +
                                            ": expected {\"scenes\": [names]}");
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[index].is_string())
        return Result<std::string>::failure("No scene at build index " + std::to_string(index) +
                                            " (the build list has " + std::to_string(list.size()) +
                                            ")");
    return list[index].get<std::string>();
}

std::string SceneLoader::labelFor(const fs::path& assetsDir, const fs::path& file) {
    std::error_code ec;
    fs::path rel = fs::relative(file, assetsDir, ec);
    if (!ec && !rel.empty() && *rel.begin() != "..") return "assets/" + rel.generic_string();
    return file.string();
}

Result<json> SceneLoader::parse(std::string_view text, const std::string& label) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        return Result<json>::failure(label + ": syntax error at line " + std::to_string(line) +
                                     ", column " + std::to_string(column) + ": " + what);
    }
}

Result<std::unique_ptr<Scene>> SceneLoader::loadFile(SceneContext& context, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string label = labelFor(context.assetsDir(), file);
    if (!in) return Result<std::unique_ptr<Scene>>::failure(label + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return loadText(context, text.str(), label, file.stem().string());
}

Result<std::unique_ptr<Scene>> SceneLoader::loadText(SceneContext& context, std::string_view text,
                                                     std::string label, std::string sceneName) {
    auto doc = parse(text, label);
    if (!doc) return Result<std::unique_ptr<Scene>>::failure(doc.error());
    auto scene = std::make_unique<Scene>(context, std::move(sceneName));
    auto built = build(*scene, doc.value(), label);
    if (!built) return Result<std::unique_ptr<Scene>>::failure(built.error());
    return scene;
}

Result<std::vector<SceneObject*>> SceneLoader::build(Scene& scene, const json& doc,
                                                     const std::string& label) {
    using Out = Result<std::vector<SceneObject*>>;
    try {
        Place top{label, "", ""};
        if (!doc.is_object()) top.fail("expected an object with \"objects\": [...]");
        for (auto& [key, value] : doc.items())
            if (key != "objects") top.fail("unknown key '" + key + "'");
        if (!doc.contains("objects") || !doc["objects"].is_array())
            top.fail("expected \"objects\": [...]");
        const json& objects = doc["objects"];

        // 1. Every object, so references may point forwards.
        std::map<std::string, SceneObject*, std::less<>> ids;
        std::vector<SceneObject*> made;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            Place at{label, "object #" + std::to_string(i), ""};
            if (!o.is_object()) at.fail("expected an object");
            if (!o.contains("id") || !o["id"].is_string() || o["id"].get<std::string>().empty())
                at.fail("needs an \"id\" string");
            std::string id = o["id"].get<std::string>();
            at.object = "object '" + id + "'";
            if (ids.count(id)) at.fail("the id is used twice");
            for (auto& [key, value] : o.items())
                if (!objectKeys().count(key)) at.fail("unknown key '" + key + "'");
            SceneObject& obj = scene.createObject(readString(o, "name", at, id));
            obj.setTag(readString(o, "tag", at, "Untagged"));
            if (o.contains("layer")) {
                const json& l = o["layer"];
                if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
                    at.fail("'layer' must be a whole number from 0 to 31");
                obj.setLayer(l.get<int>());
            }
            if (o.contains("active")) {
                if (!o["active"].is_boolean()) at.fail("'active' must be true or false");
                obj.setActive(o["active"].get<bool>());
            }
            ids[id] = &obj;
            made.push_back(&obj);
        }

        // 2. The hierarchy and the transforms (local values, as written).
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            SceneObject& obj = *made[i];
            Place at{label, "object '" + o["id"].get<std::string>() + "'", ""};
            if (o.contains("parent") && !o["parent"].is_null()) {
                if (!o["parent"].is_string()) at.fail("'parent' must be an id");
                auto it = ids.find(o["parent"].get<std::string>());
                if (it == ids.end())
                    at.fail("parent refers to a missing id '" + o["parent"].get<std::string>() +
                            "'");
                try {
                    obj.setParent(it->second, false);
                } catch (const RefError&) {
                    at.fail("its parents form a loop");
                }
            }
            Transform& t = obj.transform();
            if (o.contains("position")) {
                auto p = readNumbers<3>(o["position"], at, "position");
                t.setLocalPosition({p[0], p[1], p[2]});
            }
            if (o.contains("rotation")) {
                auto r = readNumbers<3>(o["rotation"], at, "rotation");
                t.setLocalRotation(Quaternion::euler(r[0], r[1], r[2]));
            }
            if (o.contains("scale")) {
                auto s = readNumbers<3>(o["scale"], at, "scale");
                t.setLocalScale({s[0], s[1], s[2]});
            }
        }

        // 3. Components, all of them before any field, so references may name a component
        //    of an object further down.
        const ComponentRegistry& registry = scene.context().registry();
        struct Pending {
            Component* component;
            const json* fields;
            Place at;
        };
        std::vector<Pending> pending;
        static const json kNoFields = json::object();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            if (!o.contains("components")) continue;
            Place at{label, "object '" + o["id"].get<std::string>() + "'", ""};
            const json& list = o["components"];
            if (!list.is_array()) at.fail("'components' must be a list");
            for (const json& c : list) {
                at.component.clear();
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    at.fail("each component needs a \"type\" name");
                std::string type = c["type"].get<std::string>();
                auto component = registry.make(type);
                if (!component) at.fail("unknown component type '" + type + "'");
                at.component = "component " + type;
                for (auto& [key, value] : c.items())
                    if (key != "type" && key != "enabled" && key != "fields")
                        at.fail("unknown key '" + key + "'");
                const json& fields = c.contains("fields") ? c["fields"] : kNoFields;
                if (!fields.is_object()) at.fail("'fields' must be an object");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) at.fail("'enabled' must be true or false");
                    component->setEnabled(c["enabled"].get<bool>());
                }
                Component& attached = made[i]->attach(std::move(component), type);
                pending.push_back({&attached, &fields, at});
            }
        }
        for (Pending& p : pending) {
            JsonFieldReader reader(*p.fields, p.at, ids, scene.context().assetsDir());
            Fields declared(reader);
            p.component->describeFields(declared);
            reader.checkNothingUnknown();
        }
        return made;
    } catch (const LoadError& e) {
        return Out::failure(e.message);
    }
}

} // namespace hh
