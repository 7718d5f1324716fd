/*
 * Draws particle emitters as instanced, camera-facing quads. `draw` filters and sorts the
 * emitters, then for each one orders its particles, packs them into a shared instance buffer and
 * issues a single draw. The GL objects are made on the first draw that has something in its list,
 * and the CPU lists are members so that their memory is reused from frame to frame. Blending and
 * depth writes are put back at the end, while the depth test stays on and face culling stays off.
 */
#include "platform/render/gl/GlParticles.hpp"

#include <epoxy/gl.h>

#include <algorithm>

namespace hh {

namespace {

// Must match the packing order in `draw` and the attribute offsets in `makeBuffers`.
constexpr int kFloatsPerParticle = 8; // centre and size, colour

/// Depth along the view (larger is farther): the view matrix's third row.
float depthOf(const Matrix4& view, Vector3 p) {
    return view.at(2, 0) * p.x + view.at(2, 1) * p.y + view.at(2, 2) * p.z + view.at(2, 3);
}

} // namespace

// The names are 0 if nothing was ever drawn, and GL ignores deleting those; otherwise the context
// must be current.
GlParticles::~GlParticles() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlParticles::makeBuffers() {
    // Corners run in triangle strip order, (-,-), (+,-), (-,+), (+,+), so four vertices make two
    // triangles. A span of 1 centred on zero lets the particle's size scale it directly.
    constexpr float kCorners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instances_);
    // The buffer has no storage yet. The attributes refer to it by name, so when `draw`
    // reallocates it under that name this layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    constexpr GLsizei kStride = kFloatsPerParticle * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
    // A divisor of 1 moves to the next particle once per instance, while the corners advance with
    // each vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

void GlParticles::draw(const std::vector<ParticleView>& particles, const GlView& view,
                       GlProgram& program) {
    // Reset before the early return, so a frame without particles reports 0.
    drawCalls_ = 0;
    if (particles.empty()) return;
    if (!vertexArray_) makeBuffers();

    // Emitters far to near, so that nearer smoke covers farther smoke.
    std::vector<std::pair<float, const ParticleView*>> emitters;
    // The mask keeps the shift within 0 to 31: layer 3 tests the bit of value 8, and layer 35
    // wraps round to the same bit. Emitters with nothing alive are left out here, so each one kept
    // makes a draw.
    for (const ParticleView& p : particles)
        if (!p.particles.empty() && (view.cullingMask & (1u << (p.layer & 31))))
            emitters.emplace_back(depthOf(view.view, p.origin), &p);
    // A stable sort keeps emitters of equal depth in their given order, so they do not swap places
    // from frame to frame.
    std::stable_sort(emitters.begin(), emitters.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // The camera's right and up in the world: the view matrix's first two rows.
    const Matrix4& v = view.view;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       view.viewProjection.m.data());
    glUniform3f(program.uniform("uRight"), v.at(0, 0), v.at(0, 1), v.at(0, 2));
    glUniform3f(program.uniform("uUp"), v.at(1, 0), v.at(1, 1), v.at(1, 2));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles must not write depth, or a near one would cut holes in those drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vertexArray_);
    // The vertex array does not remember this binding, so the uploads below need it made
    // explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (const auto& [depth, emitter] : emitters) {
        (void)depth;
        const std::vector<ParticleView::Particle>& live = emitter->particles;
        order_.clear();
        // Sorts light depth and index pairs, since the particles themselves are const and larger
        // to move.
        for (unsigned i = 0; i < live.size(); ++i)
            order_.emplace_back(depthOf(v, live[i].position), i);
        // Additive light does not care for order; covering particles go far to near.
        if (!emitter->additive)
            std::sort(order_.begin(), order_.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        packed_.clear();
        for (const auto& [d, i] : order_) {
            (void)d;
            const ParticleView::Particle& p = live[i];
            packed_.insert(packed_.end(), {p.position.x, p.position.y, p.position.z, p.size,
                                           p.color.r, p.color.g, p.color.b, p.color.a});
        }
        const std::size_t count = live.size();
        const auto bytes = static_cast<GLsizeiptr>(packed_.size() * sizeof(float));
        if (count > capacity_) {
            // At least doubling keeps reallocations rare: with room for 100, a need of 120 makes
            // room for 200.
            capacity_ = std::max(count, capacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(capacity_ * kFloatsPerParticle * sizeof(float)),
                         nullptr, GL_STREAM_DRAW);
        }
        // Each emitter overwrites the buffer from the start; GL runs commands in order, so draws
        // already issued keep the data they were given.
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, packed_.data());
        // Colour 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.4 = 0.6 when additive and 0.2 + 0.3 =
        // 0.5 when covering. The last two factors leave the target's own alpha unchanged.
        if (emitter->additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace hh
