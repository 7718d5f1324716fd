#pragma once

#include "platform/render/RenderTexture.hpp"
#include "platform/render/gl/GlRenderTarget.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace hh {

class GlProgram;
class MaterialProperties;

/// The GPU side of render textures: one render target per live RenderTexture, made on first
/// use, keyed by its identity, freed once the texture is destroyed or the scene ends.
class GlRenderTextures {
public:
    GlRenderTextures() = default;
    ~GlRenderTextures();
    GlRenderTextures(const GlRenderTextures&) = delete;
    GlRenderTextures& operator=(const GlRenderTextures&) = delete;

    /// The target `texture` draws into, made now if needed; null when it is not alive or
    /// cannot be made.
    GlRenderTarget* target(const RenderTexture& texture);
    /// The GL texture of `texture` once something has been drawn into it, else 0.
    unsigned drawnTexture(const RenderTexture& texture) const;
    /// Frees the targets of textures that have been destroyed.
    void prune();
    /// Frees everything (the scene changes).
    void clear();
    std::size_t size() const { return targets_.size(); }

    /// Binds every render-texture property of `material` to the sampler of the same name in
    /// `program`, on the units from `firstUnit`: a texture that is gone or not drawn yet
    /// binds as transparent black, so the shader draws as if it had none.
    void bindMaterial(const GlProgram& program, const MaterialProperties& material, int firstUnit);

private:
    struct Entry {
        RenderTexture texture;
        std::unique_ptr<GlRenderTarget> target;
    };
    std::map<std::uint64_t, Entry> targets_;
    unsigned empty_ = 0; ///< 1 × 1 transparent black
};

} // namespace hh
