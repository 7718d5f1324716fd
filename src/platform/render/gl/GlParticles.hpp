#pragma once

#include "platform/render/ParticleView.hpp"
#include "platform/render/gl/GlView.hpp"

#include <vector>

namespace hh {

/// Draws the frame's particles as camera-facing quads, after the opaque scene.
class GlParticles {
public:
    void draw(const std::vector<ParticleView>& particles, const GlView& view) {
        (void)particles;
        (void)view;
    }
};

} // namespace hh
