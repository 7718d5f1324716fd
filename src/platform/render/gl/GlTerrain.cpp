#include "platform/render/gl/GlTerrain.hpp"

#include "platform/render/TerrainMesh.hpp"
#include "platform/render/gl/GlLighting.hpp"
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
        glUniformMatrix4fv(program.uniform("uModel"), 1, GL_FALSE, Matrix4::identity().m.data());
        applyLighting(program, lighting, view);
        slot->draw();
    }
}

} // namespace hh
