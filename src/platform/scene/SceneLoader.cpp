/*
 * Turns a JSON description into the objects, hierarchy and components of a scene, or into one
 * refusal message. loadFile reads the text and passes it to loadText, which parses it, creates a
 * new Scene and hands both to build; templates use parse and build directly. build walks the same
 * object list in passes, since later ones need the ids and objects the first one made. Inside it a
 * failed check leaves by exception, which becomes a failed Result at the end, so callers see no
 * throw from a refused description.
 */
#include "platform/scene/SceneLoader.hpp"

#include "platform/scene/AssetFile.hpp"
#include "platform/scene/FieldReader.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneJson.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "platform/scene/SceneOverrides.hpp"

#include <nlohmann/json.hpp>

#include <list>
#include <map>
#include <set>

namespace hh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The keys an object may carry. The first pass of build refuses the others, so a new object key
// must be added here as well as read there.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys = {"id",     "name",      "tag",      "layer",
                                               "active", "parent",    "position", "rotation",
                                               "scale",  "components"};
    return keys;
}

// A missing key gives the fallback; a key that is present with another type, null included, is
// refused. contains has to come first because operator[] on a const json does not check that the
// key exists, and build keeps the same order.
std::string readString(const json& o, const char* key, const LoadPlace& at, std::string fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) at.fail(std::string("'") + key + "' must be a string");
    return o[key].get<std::string>();
}

} // namespace

Result<fs::path> SceneLoader::sceneFile(const fs::path& assetsDir, std::string_view name) {
    fs::path folder = assetsDir / "scenes";
    // The build list sits beside the scenes but is none of them.
    if (name != "build")
        if (auto file = namedFile(assetsDir, folder, name)) return file;
    // Reached for the name "build" and for whatever reason namedFile gives; its own error text is
    // dropped.
    return Result<fs::path>::failure("No scene named '" + std::string(name) +
                                     "' in the scenes folder (" + folder.string() + ")");
}

Result<std::string> SceneLoader::sceneNameAt(const fs::path& assetsDir, int index) {
    fs::path file = assetsDir / "scenes" / "build.json";
    // The location is checked before the file is opened, so a build list that leads out of the
    // assets folder is refused unread.
    auto text = staysInside(assetsDir, file)
                    ? readFile(file, FileKind::Description)
                    : Result<std::string>::failure(file.string() + ": leaves the folder");
    if (!text) return Result<std::string>::failure("Cannot read the build list " + text.error());
    auto doc = parse(text.value(), labelFor(assetsDir, file));
    if (!doc) return Result<std::string>::failure(doc.error());
    // contains is false for anything but an object, so a document that is a bare list yields null
    // here and falls to the array check below.
    const json& list = doc.value().contains("scenes") ? doc.value()["scenes"] : json();
    if (!list.is_array())
        return Result<std::string>::failure(labelFor(assetsDir, file) +
                                            ": expected {\"scenes\": [names]}");
    // The order matters: a negative index is caught before the cast would turn it into a huge
    // number, and the size is checked before the element is touched. With two names, index 1
    // passes and index 2 is refused because 2 >= 2.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() ||
        !list[static_cast<std::size_t>(index)].is_string())
        return Result<std::string>::failure("No scene at build index " + std::to_string(index) +
                                            " (the build list has " + std::to_string(list.size()) +
                                            ")");
    return list[static_cast<std::size_t>(index)].get<std::string>();
}

std::string SceneLoader::labelFor(const fs::path& assetsDir, const fs::path& file) {
    std::error_code ec;
    fs::path rel = fs::relative(file, assetsDir, ec);
    // A relative path that starts with ".." lies outside the assets folder and is shown in full.
    // Inside it, the label always starts with "assets/" whatever the folder is really called:
    // scenes/a.json becomes assets/scenes/a.json.
    if (!ec && !rel.empty() && *rel.begin() != "..") return "assets/" + rel.generic_string();
    return file.string();
}

Result<json> SceneLoader::parse(std::string_view text, const std::string& label) {
    return parseDescription(text, label);
}

Result<std::unique_ptr<Scene>> SceneLoader::loadFile(SceneContext& context, const fs::path& file) {
    std::string label = labelFor(context.assetsDir(), file);
    auto text = readFile(file, FileKind::Description, label);
    if (!text) return Result<std::unique_ptr<Scene>>::failure(text.error());
    // The scene is named after the file without its extension: scenes/level1.json gives level1.
    return loadText(context, text.value(), label, file.stem().string());
}

Result<std::unique_ptr<Scene>> SceneLoader::loadText(SceneContext& context, std::string_view text,
                                                     std::string label, std::string sceneName) {
    auto doc = parse(text, label);
    if (!doc) return Result<std::unique_ptr<Scene>>::failure(doc.error());
    // The scene is held here until build succeeds, so a refusal destroys it together with whatever
    // was already built into it.
    auto scene = std::make_unique<Scene>(context, std::move(sceneName));
    auto built = build(*scene, doc.value(), label);
    if (!built) return Result<std::unique_ptr<Scene>>::failure(built.error());
    return scene;
}

// Objects made before a failure are not taken back out of the scene, so a caller that cannot
// discard the scene should pass a description already known to build. The doc must stay unchanged
// during the call, because the component pass keeps pointers into it.
Result<std::vector<SceneObject*>> SceneLoader::build(Scene& scene, const json& doc,
                                                     const std::string& label) {
    using Out = Result<std::vector<SceneObject*>>;
    try {
        LoadPlace top{label, "", ""};
        if (!doc.is_object()) top.fail("expected an object with \"objects\": [...]");
        for (auto& [key, value] : doc.items())
            if (key != "objects") top.fail("unknown key '" + shortName(key) + "'");
        if (!doc.contains("objects") || !doc["objects"].is_array())
            top.fail("expected \"objects\": [...]");
        const json& objects = doc["objects"];

        // 1. Every object, so references may point forwards.
        std::map<std::string, SceneObject*, std::less<>> ids;
        std::vector<SceneObject*> made;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            // Until the id has been read, messages can name the object only by its position,
            // counted from 0.
            LoadPlace at{label, "object #" + std::to_string(i), ""};
            if (!o.is_object()) at.fail("expected an object");
            if (!o.contains("id") || !o["id"].is_string() || o["id"].get<std::string>().empty())
                at.fail("needs an \"id\" string");
            std::string id = o["id"].get<std::string>();
            at.object = "object '" + shortName(id) + "'";
            // Parents and references are looked up by id, so a second object with the same id
            // would make them ambiguous.
            if (ids.count(id)) at.fail("the id is used twice");
            for (auto& [key, value] : o.items())
                if (!objectKeys().count(key)) at.fail("unknown key '" + shortName(key) + "'");
            SceneObject& obj = scene.createObject(readString(o, "name", at, id));
            obj.setTag(readString(o, "tag", at, "Untagged"));
            if (o.contains("layer")) {
                // setLayer alone would clamp 40 to 31 without a word, so the range is checked
                // first. The integer test also turns away 3.0, which JSON holds as a
                // floating-point number.
                WholeNumber layer = readWhole(o["layer"], 0, 31);
                if (layer.kind != WholeNumber::Kind::Ok || !o["layer"].is_number_integer())
                    at.fail("'layer' must be a whole number from 0 to 31");
                obj.setLayer(static_cast<int>(layer.value));
            }
            if (o.contains("active")) {
                if (!o["active"].is_boolean()) at.fail("'active' must be true or false");
                obj.setActive(o["active"].get<bool>());
            }
            ids[id] = &obj;
            // One entry is added per description entry, with none skipped, so made[i] belongs to
            // objects[i]; the later passes rely on this.
            made.push_back(&obj);
        }

        // 2. The hierarchy and the transforms (local values, as written).
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            SceneObject& obj = *made[i];
            LoadPlace at{label, "object '" + shortName(o["id"].get_ref<const std::string&>()) + "'",
                         ""};
            // A null parent means the same as none: the object stays at the top.
            if (o.contains("parent") && !o["parent"].is_null()) {
                if (!o["parent"].is_string()) at.fail("'parent' must be an id");
                auto it = ids.find(o["parent"].get<std::string>());
                if (it == ids.end())
                    at.fail("parent refers to a missing id '" +
                            shortName(o["parent"].get_ref<const std::string&>()) + "'");
                // The false keeps setParent from adjusting the local values to preserve a world
                // pose, as the description's transforms are local already. If a names b as parent
                // and b names a, the first link succeeds and the second is refused, because a is
                // by then a descendant of b.
                if (!obj.setParent(it->second, false)) at.fail("its parents form a loop");
            }
            Transform& t = obj.transform();
            if (o.contains("position")) {
                auto p = readFloats<3>(o["position"], at, "position");
                t.setLocalPosition({p[0], p[1], p[2]});
            }
            if (o.contains("rotation")) {
                auto r = readFloats<3>(o["rotation"], at, "rotation");
                t.setLocalRotation(Quaternion::euler(r[0], r[1], r[2]));
            }
            if (o.contains("scale")) {
                auto s = readFloats<3>(o["scale"], at, "scale");
                t.setLocalScale({s[0], s[1], s[2]});
            }
        }

        // 3. Components, all of them before any field, so references may name a component
        //    of an object further down.
        const ComponentRegistry& registry = scene.context().registry();
        // A component whose fields are still to be read. The place is copied so that a later
        // message still names the right object and component; the fields pointer does not own what
        // it points to.
        struct Pending {
            Component* component;
            const json* fields;
            LoadPlace at;
        };
        std::vector<Pending> pending;
        static const json kNoFields = json::object();
        // Fields with the device's overrides laid over them; a list keeps them in place.
        const auto* overrides = scene.context().services().find<SceneOverrides>();
        std::list<json> overridden;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            if (!o.contains("components")) continue;
            LoadPlace at{label, "object '" + shortName(o["id"].get_ref<const std::string&>()) + "'",
                         ""};
            const json& list = o["components"];
            if (!list.is_array()) at.fail("'components' must be a list");
            for (const json& c : list) {
                // The place is reused along the list, so the previous component's name is cleared
                // before this one can fail.
                at.component.clear();
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    at.fail("each component needs a \"type\" name");
                std::string type = c["type"].get<std::string>();
                auto component = registry.make(type);
                if (!component) at.fail("unknown component type '" + shortName(type) + "'");
                at.component = "component " + type;
                for (auto& [key, value] : c.items())
                    if (key != "type" && key != "enabled" && key != "fields")
                        at.fail("unknown key '" + shortName(key) + "'");
                // Both branches are existing json values, so this binds without a copy and its
                // address stays valid after the loop, as the pending entry requires.
                const json& fields = c.contains("fields") ? c["fields"] : kNoFields;
                if (!fields.is_object()) at.fail("'fields' must be an object");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) at.fail("'enabled' must be true or false");
                    // Set before attaching, so the component never sits on its object with the
                    // wrong flag.
                    component->setEnabled(c["enabled"].get<bool>());
                }
                Component& attached = made[i]->attach(std::move(component), type);
                const json* read = &fields;
                // An override wins over the description and also adds fields it left out: {"a": 1}
                // with overrides a = 2 and b = 3 is read as {"a": 2, "b": 3}. Types without
                // overrides are read straight from the description.
                if (overrides && overrides->covers(type))
                    read = &overridden.emplace_back(overrides->applied(type, fields));
                pending.push_back({&attached, read, at});
            }
        }
        for (Pending& p : pending) {
            FieldReader reader(*p.fields, p.at, ids, scene.context().assetsDir());
            Fields declared(reader);
            p.component->describeFields(declared);
            // This has to follow describeFields, where the component declares the fields it has;
            // before that, no key could be told from an unknown one.
            reader.checkNothingUnknown();
        }
        return made;
    } catch (const LoadError& e) {
        return Out::failure(e.message);
    } catch (const json::exception& e) {
        // Every check above should come first; a library error is still only a refusal.
        return Out::failure(label + ": " + e.what());
    }
}

} // namespace hh
