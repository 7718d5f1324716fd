/*
 * Runs bloom and colour grading as full-screen passes over an offscreen copy of the view. `begin`
 * picks and binds a target, the caller draws the scene, and `apply` filters it through the bloom
 * chain and writes the graded result to the given framebuffer. `drawn_` links the two calls
 * without owning the target, so each `begin` needs its `apply` before the next one. Targets are
 * kept between frames and remade when the size changes.
 */
#include "platform/render/gl/GlPostEffects.hpp"

#include "platform/core/Log.hpp"

#include "platform/render/gl/GlDraw.hpp"

#include <epoxy/gl.h>

#include <algorithm>

namespace hh {

namespace {

constexpr int kMaxBloomLevels = 6;

// Sent to the shader as `uMode`, so the values must agree with its branches.
enum BloomPass { kBrightPass = 0, kDown = 1, kUp = 2 };

} // namespace

GlPostEffects::~GlPostEffects() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Float and plain targets have separate slots, so views that bloom and views that do not can
// alternate without remaking them. A change of size replaces the one in its slot.
GlRenderTarget* GlPostEffects::sceneTarget(bool hdr, int width, int height) {
    if (hdr && noFloat_) hdr = false;
    std::unique_ptr<GlRenderTarget>& slot = hdr ? hdr_ : plain_;
    if (slot && slot->width() == width && slot->height() == height) return slot.get();
    slot.reset();
    GlRenderTarget::Options options;
    options.width = width;
    options.height = height;
    options.hdr = hdr;
    auto made = GlRenderTarget::create(options);
    if (made) {
        slot = std::move(made.value());
        return slot.get();
    }
    if (!hdr) {
        logLine("Renderer: " + made.error() + "; the camera's effects are left out");
        return nullptr;
    }
    // Some drivers (OpenGL ES without float colour buffers) cannot draw into half floats.
    logLine("Renderer: " + made.error() + "; bloom works on 8-bit colour");
    // Remembered for the life of this object, so float targets are not tried again. The call below
    // then takes the plain path, which either succeeds or returns null, so it recurses just once.
    noFloat_ = true;
    return sceneTarget(false, width, height);
}

bool GlPostEffects::begin(const PostEffectsView& effects, const GlView& view) {
    // `apply` works out the same condition again, so both calls must be given the same effects.
    const bool blooms = effects.bloom && effects.bloomIntensity > 0;
    drawn_ = sceneTarget(blooms, view.width, view.height);
    if (!drawn_) return false;
    drawn_->bind();
    // glClear obeys the depth mask, so depth writes must be on when this is called.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// The three vertices have no attributes, so the vertex shader must work out their positions
// itself. A core profile still wants a vertex array bound, hence the empty one.
void GlPostEffects::fullScreen() {
    if (!emptyVertexArray_) glGenVertexArrays(1, &emptyVertexArray_);
    glBindVertexArray(emptyVertexArray_);
    gl::drawArrays(GL_TRIANGLES, 0, 3);
    ++passes_;
}

// Leaves the finished bloom in `chain_[0]`, or an empty chain when a target could not be made,
// which `apply` checks for.
void GlPostEffects::bloom(const PostEffectsView& effects, GlProgram& program) {
    // The chain follows the drawn target's size: half of it, then half again, ...
    const int levels = [&] {
        // Counts halvings while both sides are at least 2 pixels: a 20 x 20 target gives 10, 5 and
        // 2, so 3 levels. A tiny target still gets one.
        int n = 0;
        for (int w = drawn_->width() / 2, h = drawn_->height() / 2;
             n < kMaxBloomLevels && w >= 2 && h >= 2; w /= 2, h /= 2)
            ++n;
        return std::max(n, 1);
    }();
    const int width = std::max(1, drawn_->width() / 2), height = std::max(1, drawn_->height() / 2);
    // Comparing the first level is enough, since its size decides the number and sizes of all the
    // others.
    if (chain_.empty() || chain_[0]->width() != width || chain_[0]->height() != height) {
        chain_.clear();
        GlRenderTarget::Options options;
        // The passes run without a depth test, so the chain needs no depth buffer.
        options.depthBits = 0;
        options.hdr = !noFloat_;
        options.width = width;
        options.height = height;
        for (int i = 0; i < levels; ++i) {
            auto made = GlRenderTarget::create(options);
            if (!made) {
                logLine("Renderer: " + made.error() + "; no bloom");
                chain_.clear();
                return;
            }
            chain_.push_back(std::move(made.value()));
            options.width = std::max(1, options.width / 2);
            options.height = std::max(1, options.height / 2);
        }
    }
    glUseProgram(program.id());
    glUniform1i(program.uniform("uSource"), 0);
    glUniform1f(program.uniform("uThreshold"), effects.bloomThreshold);
    glActiveTexture(GL_TEXTURE0);
    const auto pass = [&](GlRenderTarget& into, const GlRenderTarget& from, int mode) {
        into.bind();
        glBindTexture(GL_TEXTURE_2D, from.texture());
        glUniform1i(program.uniform("uMode"), mode);
        // The texel size is that of the source, because the shader steps between the source's
        // pixels.
        glUniform2f(program.uniform("uTexel"), 1.0f / static_cast<float>(from.width()),
                    1.0f / static_cast<float>(from.height()));
        fullScreen();
    };
    pass(*chain_[0], *drawn_, kBrightPass);
    for (int i = 1; i < levels; ++i)
        pass(*chain_[i], *chain_[i - 1], kDown);
    // Back up the chain, each level adding the blurred one below it.
    glEnable(GL_BLEND);
    // Plain addition keeps what the way down left in each level. With 6 levels the loop runs from
    // 4 to 0, so every level's blur ends up summed in the first; with one level it does not run.
    glBlendFunc(GL_ONE, GL_ONE);
    for (int i = levels - 2; i >= 0; --i)
        pass(*chain_[i], *chain_[i + 1], kUp);
    glDisable(GL_BLEND);
}

// A six-level bloom takes 12 passes: 1 bright, 5 down, 5 up and the grade.
void GlPostEffects::apply(const PostEffectsView& effects, const GlView& view, unsigned framebuffer,
                          const Programs& programs) {
    passes_ = 0;
    if (!drawn_) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const bool blooms = effects.bloom && effects.bloomIntensity > 0;
    if (blooms) bloom(effects, programs("Bloom"));
    // Bloom may have failed to make its chain; grading then goes on without it.
    const bool bloomed = blooms && !chain_.empty();

    GlProgram& grade = programs("Grade");
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(view.x, view.y, view.width, view.height);
    glUseProgram(grade.id());
    glUniform1i(grade.uniform("uScene"), 0);
    glUniform1i(grade.uniform("uBloom"), 1);
    glActiveTexture(GL_TEXTURE1);
    // Without bloom the scene itself fills the second sampler, so it has a valid texture, and an
    // intensity of 0 cancels it.
    glBindTexture(GL_TEXTURE_2D, bloomed ? chain_[0]->texture() : drawn_->texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, drawn_->texture());
    // The levels add up on the way back: share the intensity out among them.
    const float levels = bloomed ? static_cast<float>(chain_.size()) : 1;
    // An intensity of 1.2 over 6 levels adds 0.2 of the sum, so brightness does not grow with the
    // length of the chain.
    glUniform1f(grade.uniform("uBloomIntensity"), bloomed ? effects.bloomIntensity / levels : 0);
    const bool grades = effects.colorGrading;
    // White tint and factors of 1 are the neutral values, which let a view with bloom alone use
    // the same shader.
    const Color tint = grades ? effects.tint : Color::white();
    glUniform3f(grade.uniform("uTint"), tint.r, tint.g, tint.b);
    glUniform1f(grade.uniform("uSaturation"), grades ? effects.saturation : 1);
    glUniform1f(grade.uniform("uContrast"), grades ? effects.contrast : 1);
    fullScreen();
    glActiveTexture(GL_TEXTURE1);
    // Unbinding the targets' textures keeps them from being sampled while a later `begin` draws
    // into them.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Ends the pair: another `apply` without a new `begin` returns at once with no passes.
    drawn_ = nullptr;
}

} // namespace hh
