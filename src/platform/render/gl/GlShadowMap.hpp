#pragma once

#include "platform/render/RenderFrame.hpp"

namespace hh {

/// The sun's shadow map, rendered before the views that sample it.
class GlShadowMap {
public:
    void render(const RenderFrame& frame) { (void)frame; }
};

} // namespace hh
