#pragma once

#include "platform/core/Result.hpp"

#include <memory>

namespace hh {

/// A framebuffer to draw into offscreen: a colour texture that can be sampled afterwards
/// and, when asked, a depth buffer (16 or 24 bits).
class GlRenderTarget {
public:
    struct Options {
        int width = 256, height = 256;
        int depthBits = 24;        ///< 0: no depth buffer; 16 or 24
        bool hdr = false;          ///< 16-bit float colour (bloom) instead of 8-bit
        bool depthTexture = false; ///< depth as a sampled texture (shadow maps), no colour
    };
    [[nodiscard]] static Result<std::unique_ptr<GlRenderTarget>> create(const Options& options);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// Makes it the target of drawing, with the viewport over all of it.
    void bind() const;
    /// The colour texture (or the depth texture of a depth-only target).
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return options_.width; }
    int height() const { return options_.height; }

private:
    GlRenderTarget() = default;
    Options options_;
    unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
};

} // namespace hh
