#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace hh {

class Scene;

/// An image that cameras draw into and materials sample (a water's reflection). A handle:
/// copies share one texture. Destroyed at once by `destroy()`, or with its scene; from then
/// on every handle reads as empty (false, id 0) and the renderer frees its pixels.
class RenderTexture {
public:
    /// An empty handle.
    RenderTexture() = default;

    /// Makes a texture of `width` × `height` pixels (1..8192) with a depth buffer of
    /// `depthBits` (0, 16 or 24) that lives as long as `scene` at most. Other sizes are
    /// refused.
    [[nodiscard]] static Result<RenderTexture> create(Scene& scene, int width, int height,
                                                      int depthBits);

    /// Whether it names a texture that has not been destroyed.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    /// Frees it now; every handle reads as empty from then on.
    void destroy();

    /// What identifies it to the renderer, never reused within a run; 0 when empty.
    std::uint64_t id() const;
    int width() const;     ///< pixels, 0 when empty
    int height() const;    ///< pixels, 0 when empty
    int depthBits() const; ///< 0, 16 or 24
    const std::string& name() const;
    void setName(std::string name);
    /// Marked as a power-of-two texture (mipmap-friendly); a flag for the renderer.
    bool isPowerOfTwo() const;
    void setPowerOfTwo(bool on);
    /// Kept out of listings of the scene's resources.
    bool hidden() const;
    void setHidden(bool on);

    /// The same texture (two empty handles are equal).
    bool operator==(const RenderTexture& o) const { return id() == o.id(); }

    struct State;

private:
    explicit RenderTexture(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

} // namespace hh
