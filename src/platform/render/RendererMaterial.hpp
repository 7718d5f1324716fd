#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace hh {

/// A reference to a renderer's own copy of one of its materials (`MeshRenderer::material`):
/// empty when never set or once the renderer is gone; using an empty one throws, as an
/// empty `Ref` does.
class RendererMaterial {
public:
    RendererMaterial() = default;
    explicit RendererMaterial(MeshRenderer& renderer, int index = 0)
        : renderer_(&renderer), index_(index) {}

    explicit operator bool() const { return static_cast<bool>(renderer_); }
    MaterialProperties& operator*() const { return renderer_->material(index_); }
    MaterialProperties* operator->() const { return &renderer_->material(index_); }

private:
    Ref<MeshRenderer> renderer_;
    int index_ = 0;
};

} // namespace hh
