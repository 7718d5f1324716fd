/*
 * Sets the blend and depth state for one draw entry, then fills the uniforms its program has from
 * the entry's material and world matrix. Entries that do not blend go through resetEffectState, so
 * state left by a transparent entry does not reach an opaque one. The uniform calls write to the
 * program in use, so `program` must be current.
 */
#include "platform/render/gl/GlEffectMaterial.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MaterialProperties.hpp"
#include "platform/render/frontend/DrawList.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlRenderTextures.hpp"

#include <epoxy/gl.h>

#include <string>

namespace hh {

namespace {
/// Render textures go on units from here, clear of the material's image textures.
constexpr int kFirstRenderTextureUnit = 8;
} // namespace

void applyEffectMaterial(const GlProgram& program, const DrawEntry& entry,
                         GlRenderTextures& renderTextures) {
    if (entry.queue > Material::kTransparentQueue) {
        glEnable(GL_BLEND);
        // The result is source + destination * (1 - alpha): 0.5 over 0.25 gives 0.75 with alpha 0
        // and 0.5 with alpha 1.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        resetEffectState();
    }
    const MaterialProperties* m = entry.material;
    if (!m) return;
    renderTextures.bindMaterial(program, *m, kFirstRenderTextureUnit);
    if (int at = program.uniform("_ProjMatrix"); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, m->getMatrix("_ProjMatrix").m.data());
    if (int at = program.uniform("_WorldLightDir"); at >= 0)
        glUniform4fv(at, 1, m->getVector("_WorldLightDir").data());
    if (int at = program.uniform("_TintColor"); at >= 0) {
        // A material without its own tint lends its main colour.
        const Color c = m->hasProperty("_TintColor") ? m->getColor("_TintColor") : m->color;
        glUniform4f(at, c.r, c.g, c.b, c.a);
    }
    for (const char* name : {"_MainTex", "_HeightTex", "_FoamTex"})
        if (int at = program.uniform((std::string(name) + "_Offset").c_str()); at >= 0) {
            const Vector2 o = m->getTextureOffset(name);
            glUniform2f(at, o.x, o.y);
        }
    if (int at = program.uniform("uObjectScale"); at >= 0) {
        const Matrix4& w = entry.world;
        // The length of a column is the scale along that axis whatever the rotation; the sign is
        // lost, so a mirrored -2 gives 2.
        auto column = [&](int c) { return Vector3{w.at(0, c), w.at(1, c), w.at(2, c)}.length(); };
        glUniform3f(at, column(0), column(1), column(2));
    }
}

void resetEffectState() {
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so leaving it off would make the next one do nothing.
    glDepthMask(GL_TRUE);
}

} // namespace hh
