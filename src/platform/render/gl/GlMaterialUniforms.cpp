/*
 * Copies material properties into the program in use, led by the program's own list of uniforms
 * rather than by what the material holds. The GL type picks the getter and the uniform's name is
 * the property's name. Samplers take units from 0 in the order they are listed.
 */
#include "platform/render/gl/GlMaterialUniforms.hpp"

#include "platform/render/MaterialProperties.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlTexture.hpp"
#include "platform/render/gl/GlTextureCache.hpp"

#include <epoxy/gl.h>

#include <array>
#include <string_view>

namespace hh {

namespace {

// The text must be longer than the ending, so stripping it leaves a texture name; a uniform called
// just "_Offset" is read as a plain vector.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

void GlMaterialUniforms::apply(const GlProgram& program, const MaterialProperties* material,
                               GlTextureCache& textures, const std::filesystem::path& assetsDir,
                               const GlTexture* modelTexture) {
    // An empty material lets a null one take the same path and yield the defaults.
    static const MaterialProperties kDefaults;
    const MaterialProperties& m = material ? *material : kDefaults;
    int unit = 0;
    for (const GlProgram::MaterialUniform& u : program.materialUniforms()) {
        const std::string_view name = u.name;
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, m.getFloat(name));
            break;
        case GL_FLOAT_VEC2: {
            Vector2 v;
            if (endsWith(name, "_Offset")) {
                // 7 is the length of "_Offset": "_MainTex_Offset" has 15 characters and leaves the
                // 8 of "_MainTex". The 6 below is that of "_Scale".
                v = m.getTextureOffset(name.substr(0, name.size() - 7));
            } else if (endsWith(name, "_Scale")) {
                v = m.getTextureScale(name.substr(0, name.size() - 6));
            } else {
                const auto vector = m.getVector(name);
                v = {vector[0], vector[1]};
            }
            glUniform2f(u.location, v.x, v.y);
            break;
        }
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            std::array<float, 4> v = m.getVector(name);
            // A colour of this name wins over a vector of the same name; a vec3 then drops its
            // alpha.
            if (m.hasColor(name)) {
                const Color c = m.getColor(name);
                v = {c.r, c.g, c.b, c.a};
            }
            if (u.type == GL_FLOAT_VEC3)
                glUniform3f(u.location, v[0], v[1], v[2]);
            else
                glUniform4f(u.location, v[0], v[1], v[2], v[3]);
            break;
        }
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, m.getMatrix(name).m.data());
            break;
        case GL_SAMPLER_2D:
            if (const AssetPath texture = m.getTexture(name);
                modelTexture && texture.empty() && name == "_MainTex")
                modelTexture->bind(unit);
            else
                textures.get(assetsDir, texture.path).bind(unit);
            // A sampler uniform holds the unit's number, not the texture's id.
            glUniform1i(u.location, unit);
            ++unit;
            break;
        // A type without a case keeps its value and takes no unit.
        default:
            break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

} // namespace hh
