/*
 * Makes copies of stored object hierarchies in a scene. Both instantiate forms go through build,
 * which gets the description from checked, builds it into the target scene, places the root and
 * then lets the creation calls run. The first successful use of a name reads and tests the file;
 * later uses take the kept description, so changes on disk are not seen.
 */
#include "platform/scene/TemplateLibrary.hpp"

#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace hh {

// The returned pointer stays valid when more templates are added, because std::map does not move
// its entries. Failures are not kept, so the next request reads the file again.
Result<const nlohmann::json*> TemplateLibrary::checked(Scene& scene, std::string_view name) {
    using Out = Result<const nlohmann::json*>;
    if (auto it = checked_.find(name); it != checked_.end()) return &it->second;

    auto found = namedFile(scene.context().assetsDir(), folder_, name);
    if (!found)
        return Out::failure("No template named '" + std::string(name) +
                            "' in the templates folder");
    const std::filesystem::path& file = found.value();

    std::string label = SceneLoader::labelFor(scene.context().assetsDir(), file);
    auto text = readFile(file, FileKind::Description, label);
    if (!text) return Out::failure(text.error());
    auto doc = SceneLoader::parse(text.value(), label);
    if (!doc) return Out::failure(doc.error());

    // Build it once into a scratch scene that never runs, to refuse a bad template whole.
    Scene scratch(scene.context(), "template check");
    // The scratch scene shares the context, so the same registry and overrides apply as in the
    // real build.
    auto built = SceneLoader::build(scratch, doc.value(), label);
    if (!built) return Out::failure(built.error());
    int roots = 0;
    for (SceneObject* o : built.value())
        if (!o->parent()) ++roots;
    // Two parentless objects or an empty list are both refused, which lets build use the root
    // without a null check.
    if (roots != 1) return Out::failure(label + ": a template needs exactly one top object");
    auto [it, inserted] = checked_.emplace(std::string(name), std::move(doc.value()));
    return &it->second;
}

Result<Ref<SceneObject>> TemplateLibrary::instantiate(Scene& scene, std::string_view name,
                                                      Vector3 position, Quaternion rotation) {
    return build(scene, name, &position, &rotation);
}

Result<Ref<SceneObject>> TemplateLibrary::instantiate(Scene& scene, std::string_view name) {
    return build(scene, name, nullptr, nullptr);
}

Result<Ref<SceneObject>> TemplateLibrary::build(Scene& scene, std::string_view name,
                                                const Vector3* position,
                                                const Quaternion* rotation) {
    using Out = Result<Ref<SceneObject>>;
    auto doc = checked(scene, name);
    if (!doc) return Out::failure(doc.error());
    std::vector<SceneObject*> objects;
    {
        // The hold ends with this block, after the whole hierarchy exists and before makeDueCalls
        // below.
        Scene::CallHold hold(scene);
        auto built = SceneLoader::build(scene, *doc.value(), "template " + std::string(name));
        if (!built) return Out::failure(built.error()); // checked already; cannot happen
        objects = std::move(built.value());
    }
    SceneObject* root = nullptr;
    for (SceneObject* o : objects)
        if (!o->parent()) root = o;
    // A root has no parent, so its local pose is its world pose. It is set before the creation
    // calls, which therefore see the final placement.
    if (position) root->transform().setLocalPosition(*position);
    if (rotation) root->transform().setLocalRotation(*rotation);
    scene.makeDueCalls(objects);
    return Ref<SceneObject>(root);
}

} // namespace hh
