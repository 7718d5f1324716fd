#pragma once

#include "platform/render/PostEffectsView.hpp"
#include "platform/render/gl/GlView.hpp"

namespace hh {

/// The camera effects (bloom, colour grading) applied to a drawn view.
class GlPostEffects {
public:
    void apply(const PostEffectsView& effects, const GlView& view) {
        (void)effects;
        (void)view;
    }
};

} // namespace hh
