/*
 * Builds a framebuffer around one texture that can be sampled later, either colour with an
 * optional depth renderbuffer or depth alone, and asks the driver whether it is complete before
 * handing it out. Creation leaves framebuffer 0 bound, so a target must be bound before anything
 * is drawn into it. The object owns its GL names and deletes them when destroyed, which needs the
 * GL context to be current still.
 */
#include "platform/render/gl/GlRenderTarget.hpp"

#include <epoxy/gl.h>

namespace hh {

Result<std::unique_ptr<GlRenderTarget>> GlRenderTarget::create(const Options& options) {
    using Out = Result<std::unique_ptr<GlRenderTarget>>;
    if (options.width <= 0 || options.height <= 0)
        return Out::failure("OpenGL: a render target needs a size above 0");
    // The pointer owns the GL names from the start, so the failure return at the end frees them
    // through the destructor.
    std::unique_ptr<GlRenderTarget> t(new GlRenderTarget);
    t->options_ = options;
    glGenFramebuffers(1, &t->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
    glGenTextures(1, &t->texture_);
    glBindTexture(GL_TEXTURE_2D, t->texture_);
    if (options.depthTexture) {
        // A depth texture has 16 bits for each value up to 16, 0 included: the meaning of 0 as no
        // depth holds for colour targets only.
        if (options.depthBits <= 16)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, options.width, options.height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options.width, options.height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Sampling through a shadow sampler then gives the result of a comparison instead of the
        // depth: 1 where the reference is at most the stored value, else 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture_, 0);
        // With no colour attached, the draw and read buffers are set to none; desktop GL 3.3 would
        // otherwise call the framebuffer incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else {
        if (options.hdr)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, options.width, options.height, 0, GL_RGBA,
                         GL_HALF_FLOAT, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, options.width, options.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture_, 0);
        // At 0 the renderbuffer name stays 0, and the depth test has nothing to test against in
        // this target.
        if (options.depthBits > 0) {
            glGenRenderbuffers(1, &t->depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  options.depthBits <= 16 ? GL_DEPTH_COMPONENT16
                                                          : GL_DEPTH_COMPONENT24,
                                  options.width, options.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      t->depth_);
        }
    }
    // Only level 0 exists, and GL's default minifying filter expects mipmaps: without this the
    // texture could not be sampled. The calls act on the texture bound above, in both branches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Out::failure("OpenGL: a render target of " + std::to_string(options.width) + " x " +
                            std::to_string(options.height) + " is incomplete");
    return Out(std::move(t));
}

GlRenderTarget::~GlRenderTarget() {
    // GL ignores the name 0, so a target without a depth buffer needs no check.
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlRenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, options_.width, options_.height);
}

} // namespace hh
