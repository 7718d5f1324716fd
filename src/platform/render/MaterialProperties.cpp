/*
 * Stores a material's named values in one map per kind, so a float and a vector may share a name
 * without touching each other. The setters go through put and the getters through take, which
 * supplies the default for a name that was not set. "_Color" and the image file of "_MainTex" live
 * in the public fields instead, so access by name and direct access see the same value. Reading
 * does not add an entry, which matters because equality compares the maps.
 */
#include "platform/render/MaterialProperties.hpp"

namespace hh {

namespace {

// The maps' transparent comparison finds a string_view directly; a std::string is built only when
// a new name is inserted.
template <class Map, class V> void put(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

// Returns a copy, so a caller cannot change the stored value through it. The type of the fallback
// sets the return type, hence 0.0f rather than 0 for floats.
template <class Map, class V> V take(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

} // namespace

void MaterialProperties::setFloat(std::string_view name, float value) {
    put(floats_, name, value);
}
float MaterialProperties::getFloat(std::string_view name) const {
    return take(floats_, name, 0.0f);
}

void MaterialProperties::setColor(std::string_view name, Color value) {
    if (name == "_Color")
        color = value;
    else
        put(colors_, name, value);
}
Color MaterialProperties::getColor(std::string_view name) const {
    if (name == "_Color") return color;
    return take(colors_, name, Color::black());
}

void MaterialProperties::setTexture(std::string_view name, AssetPath texture) {
    // An image file replaces a render texture of the same name. This comes before the "_MainTex"
    // branch so that it holds for the main texture too.
    if (auto it = renderTextures_.find(name); it != renderTextures_.end())
        renderTextures_.erase(it);
    if (name == "_MainTex")
        mainTexture = std::move(texture);
    else
        put(textures_, name, std::move(texture));
}
AssetPath MaterialProperties::getTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture;
    return take(textures_, name, AssetPath{});
}

void MaterialProperties::setTexture(std::string_view name, RenderTexture texture) {
    // One texture slot per name: an image file of that name gives way.
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
    put(renderTextures_, name, std::move(texture));
}
RenderTexture MaterialProperties::getRenderTexture(std::string_view name) const {
    RenderTexture t = take(renderTextures_, name, RenderTexture{});
    // A handle whose texture was destroyed tests false and is swapped for a fresh empty one, while
    // the map keeps its entry.
    return t ? t : RenderTexture{};
}

void MaterialProperties::setTextureOffset(std::string_view name, Vector2 offset) {
    put(offsets_, name, offset);
}
Vector2 MaterialProperties::getTextureOffset(std::string_view name) const {
    return take(offsets_, name, Vector2{});
}

void MaterialProperties::setTextureScale(std::string_view name, Vector2 scale) {
    put(scales_, name, scale);
}
Vector2 MaterialProperties::getTextureScale(std::string_view name) const {
    // The default is 1, not 0: a scale multiplies the uvs, and zero would shrink the whole texture
    // to a single point.
    return take(scales_, name, Vector2{1, 1});
}

void MaterialProperties::setVector(std::string_view name, Vector4 value) {
    put(vectors_, name, value);
}
MaterialProperties::Vector4 MaterialProperties::getVector(std::string_view name) const {
    return take(vectors_, name, Vector4{});
}

void MaterialProperties::setMatrix(std::string_view name, const Matrix4& value) {
    put(matrices_, name, value);
}
Matrix4 MaterialProperties::getMatrix(std::string_view name) const {
    return take(matrices_, name, Matrix4::identity());
}

bool MaterialProperties::hasProperty(std::string_view name) const {
    // These two are backed by fields that hold a value from the start, so they count as present
    // without a set call. For other names presence is what counts, not the value: a float set to 0
    // is still found.
    if (name == "_Color" || name == "_MainTex") return true;
    return floats_.contains(name) || colors_.contains(name) || textures_.contains(name) ||
           renderTextures_.contains(name) || offsets_.contains(name) || scales_.contains(name) ||
           vectors_.contains(name) || matrices_.contains(name);
}

bool MaterialProperties::hasColor(std::string_view name) const {
    return name == "_Color" || colors_.contains(name);
}

} // namespace hh
