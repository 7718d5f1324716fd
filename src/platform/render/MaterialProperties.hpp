#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/AssetPath.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace hh {

/// The values a material gives its shader: a main colour and named properties (floats such
/// as "_Intensity", colours, textures with their offsets, vectors, matrices). A plain value:
/// copying it gives an independent material.
class MaterialProperties {
public:
    using Vector4 = std::array<float, 4>;

    Color color = Color::white(); ///< the main colour ("_Color")
    AssetPath mainTexture;        ///< the main texture ("_MainTex"), empty for none

    void setFloat(std::string_view name, float value);
    /// The named float, 0 when the material has none.
    float getFloat(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    Color getColor(std::string_view name) const;
    void setTexture(std::string_view name, AssetPath texture);
    AssetPath getTexture(std::string_view name) const;
    /// A render texture as a texture property (in place of an image file of that name).
    void setTexture(std::string_view name, RenderTexture texture);
    /// The named render texture: empty when none, or when it has been destroyed.
    RenderTexture getRenderTexture(std::string_view name) const;
    /// Every render-texture property, by name (destroyed ones read as empty).
    const std::map<std::string, RenderTexture, std::less<>>& renderTextures() const {
        return renderTextures_;
    }
    void setTextureOffset(std::string_view name, Vector2 offset);
    Vector2 getTextureOffset(std::string_view name) const;
    /// How many times the texture repeats across the uvs' 0..1 (1, 1 when not set).
    void setTextureScale(std::string_view name, Vector2 scale);
    Vector2 getTextureScale(std::string_view name) const;
    void setVector(std::string_view name, Vector4 value);
    Vector4 getVector(std::string_view name) const;
    void setMatrix(std::string_view name, const Matrix4& value);
    Matrix4 getMatrix(std::string_view name) const;
    /// Whether a property of this name was set, of any kind ("_Color" and "_MainTex" always).
    bool hasProperty(std::string_view name) const;
    /// Whether a colour of this name was set ("_Color" always).
    bool hasColor(std::string_view name) const;

    bool operator==(const MaterialProperties&) const = default;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, AssetPath, std::less<>> textures_;
    std::map<std::string, RenderTexture, std::less<>> renderTextures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, Vector2, std::less<>> scales_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4, std::less<>> matrices_;
};

} // namespace hh
