#pragma once

#include "platform/render/frontend/ParticleView.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlView.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace hh {

/// Draws the frame's particles after the opaque scene: one instanced draw of camera-facing
/// quads per emitter, each a soft round sprite made in the shader. They are depth tested
/// against the scene but write no depth; blended ones are sorted far to near, emitters too.
class GlParticles {
public:
    GlParticles() = default;
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    void draw(const std::vector<ParticleView>& particles, const GlView& view, GlProgram& program);
    /// Draw calls made by the last `draw` (one per emitter drawn).
    int drawCalls() const { return drawCalls_; }

private:
    void makeBuffers();

    unsigned vertexArray_ = 0, corners_ = 0, instances_ = 0;
    std::size_t capacity_ = 0; ///< particles the instance buffer holds
    std::vector<float> packed_;
    std::vector<std::pair<float, unsigned>> order_;
    int drawCalls_ = 0;
};

} // namespace hh
