/*
 * Links the views that draw into render textures with the materials that sample them, through one
 * map keyed by the texture's id. A view makes the entry on first use, and a material only looks it
 * up, so sampling never creates a target. A target that could not be made stays in the map as an
 * entry without one, so the failure is logged once and not tried again each frame, until the entry
 * is pruned or the map cleared.
 */
#include "platform/render/gl/GlRenderTextures.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/MaterialProperties.hpp"
#include "platform/render/gl/GlProgram.hpp"

#include <epoxy/gl.h>

namespace hh {

GlRenderTextures::~GlRenderTextures() {
    clear();
    // The transparent texture belongs to no scene, so clearing leaves it and it is freed only
    // here.
    if (empty_) glDeleteTextures(1, &empty_);
}

GlRenderTarget* GlRenderTextures::target(const RenderTexture& texture) {
    if (!texture) return nullptr;
    auto [it, made] = targets_.try_emplace(texture.id());
    if (made) {
        // The entry keeps the handle itself, not just its id, because pruning asks that handle
        // whether the texture is still alive.
        it->second.texture = texture;
        GlRenderTarget::Options options;
        options.width = texture.width();
        options.height = texture.height();
        options.depthBits = texture.depthBits();
        auto target = GlRenderTarget::create(options);
        if (target)
            it->second.target = std::move(target.value());
        else
            logLine("Renderer: render texture '" + texture.name() + "': " + target.error());
    }
    return it->second.target.get();
}

unsigned GlRenderTextures::drawnTexture(const RenderTexture& texture) const {
    if (!texture) return 0;
    auto it = targets_.find(texture.id());
    return it != targets_.end() && it->second.target ? it->second.target->texture() : 0;
}

void GlRenderTextures::prune() {
    std::erase_if(targets_, [](const auto& entry) { return !entry.second.texture; });
}

void GlRenderTextures::clear() {
    targets_.clear();
}

void GlRenderTextures::bindMaterial(const GlProgram& program, const MaterialProperties& material,
                                    int firstUnit) {
    int unit = firstUnit;
    for (const auto& [name, texture] : material.renderTextures()) {
        const int location = program.uniform(name.c_str());
        // A property the program has no sampler for takes no unit. With firstUnit 4 and three
        // textures of which the second is unused, the others get units 4 and 5.
        if (location < 0) continue;
        unsigned id = drawnTexture(texture);
        if (!id) {
            if (!empty_) {
                const unsigned char clear[4] = {0, 0, 0, 0};
                glGenTextures(1, &empty_);
                glBindTexture(GL_TEXTURE_2D, empty_);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
            id = empty_;
        }
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, id);
        glUniform1i(location, unit);
        ++unit;
    }
    // Texture calls that choose no unit act on the active one, so unit 0 is made active again for
    // the code that follows.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace hh
