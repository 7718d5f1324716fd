#pragma once

#include "platform/render/frontend/PostEffectsView.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlRenderTarget.hpp"
#include "platform/render/gl/GlView.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hh {

/// The camera effects (bloom, colour grading) of a view. A view with effects is drawn into
/// an offscreen target (16-bit float colour when it blooms, so that what is brighter than
/// white stays so); bloom takes the parts above its threshold, blurs them down a chain of
/// halved targets and back up, and adds them by its intensity; grading then tints and
/// changes saturation and contrast as the result is written into the frame. A view without
/// effects never comes here and is drawn as it is.
class GlPostEffects {
public:
    /// How the passes find their shader programs ("Bloom", "Grade").
    using Programs = std::function<GlProgram&(const std::string& name)>;

    GlPostEffects() = default;
    ~GlPostEffects();
    GlPostEffects(const GlPostEffects&) = delete;
    GlPostEffects& operator=(const GlPostEffects&) = delete;

    /// Makes the offscreen target for `effects` at the view's size the target of drawing,
    /// cleared with the clear colour and depth in use. False when it cannot be made (drawing
    /// then stays where it was, and `apply` must not be called).
    bool begin(const PostEffectsView& effects, const GlView& view);
    /// Applies the effects to what was drawn since `begin`, writing the result over all of
    /// `framebuffer` (the view's size).
    void apply(const PostEffectsView& effects, const GlView& view, unsigned framebuffer,
               const Programs& programs);
    /// Full-screen passes the last `apply` drew.
    int passes() const { return passes_; }

private:
    GlRenderTarget* sceneTarget(bool hdr, int width, int height);
    void bloom(const PostEffectsView& effects, GlProgram& program);
    void fullScreen();

    std::unique_ptr<GlRenderTarget> hdr_, plain_;
    std::vector<std::unique_ptr<GlRenderTarget>> chain_; ///< halved, halved again, ...
    GlRenderTarget* drawn_ = nullptr;                    ///< what `begin` bound
    bool noFloat_ = false; ///< the driver cannot draw into float colour: 8 bits it is
    unsigned emptyVertexArray_ = 0;
    int passes_ = 0;
};

} // namespace hh
