#include "platform/render/gl/GlTerrain.hpp"

#include "platform/render/TerrainMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"

#include <epoxy/gl.h>

namespace hh {

void GlTerrain::draw(const std::vector<TerrainView>& terrains, const GlView& view,
                     const LightingView& lighting, GlProgram& program) {
    constexpr float kGrass[4] = {0.42f, 0.52f, 0.3f, 1};
    constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const TerrainView& t : terrains) {
        auto& slot = meshes_[t.key];
        if (!slot) slot = GlMesh::upload(terrainMesh(t));
        glUseProgram(program.id());
        glUniformMatrix4fv(program.uniform("uModelViewProjection"), 1, GL_FALSE,
                           view.viewProjection.m.data());
        glUniformMatrix3fv(program.uniform("uNormalMatrix"), 1, GL_FALSE, kIdentity3);
        glUniform4fv(program.uniform("uColor"), 1, kGrass);
        glUniform3f(program.uniform("uToSun"), lighting.toSun.x, lighting.toSun.y,
                    lighting.toSun.z);
        glUniform3f(program.uniform("uSunColor"), lighting.sunColor.x, lighting.sunColor.y,
                    lighting.sunColor.z);
        glUniform3f(program.uniform("uAmbient"), lighting.ambient.x, lighting.ambient.y,
                    lighting.ambient.z);
        slot->draw();
    }
}

} // namespace hh
