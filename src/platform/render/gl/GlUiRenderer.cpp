/*
 * Turns a UI draw list into textured triangles. It first resolves the list's textures to pointers
 * owned by the maps of the class, uploading what is new or changed, then packs the quads in list
 * order into one vertex array and cuts that into batches by texture use. The array is uploaded
 * whole and drawn with one call per batch. With depth testing off and blending on, list order is
 * paint order, so quads may be split between batches but not reordered.
 */
#include "platform/render/gl/GlUiRenderer.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/gl/GlProgram.hpp"

#include "platform/render/gl/GlDraw.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace hh {

namespace {

constexpr int kSlots = 8;   // textures bound for one draw call (the shader's samplers)
constexpr int kFloats = 13; // a vertex: position 2, uv 2, colour 4, clip 4, slot 1

/// A run of quads drawn with one call, and the textures its slots hold.
struct Batch {
    int firstQuad = 0, quads = 0;
    std::array<const GlTexture*, kSlots> slots{};
    int used = 0;
};

} // namespace

// Deletes GL objects, so the GL context must still be current when the renderer goes.
GlUiRenderer::~GlUiRenderer() {
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

const GlTexture* GlUiRenderer::texture(const UiDrawList::Texture& t) {
    if (t.bitmap && !t.bitmap->rgba.empty()) {
        Atlas& picture = pictures_[t.bitmap->id];
        // Negative sizes are clamped to 0 before the cast, which would otherwise turn them into
        // huge unsigned numbers. A 2 x 3 picture must hold 2 * 3 * 4 = 24 bytes.
        const std::size_t size = static_cast<std::size_t>(std::max(t.bitmap->width, 0)) *
                                 static_cast<std::size_t>(std::max(t.bitmap->height, 0)) * 4;
        // A null texture is no error to the caller: draw gives its quads slot -1.
        if (t.bitmap->rgba.size() != size || size == 0) return nullptr;
        if (!picture.texture || picture.version != t.bitmap->version) {
            picture.texture = GlTexture::fromPixels(t.bitmap->width, t.bitmap->height,
                                                    t.bitmap->rgba, false, false);
            picture.version = t.bitmap->version;
        }
        return picture.texture.get();
    }
    if (t.bitmap) {
        Atlas& atlas = atlases_[t.bitmap->id];
        atlas.bitmap = t.bitmap;
        if (!atlas.texture || atlas.version != t.bitmap->version) {
            // Coverage becomes white of that opacity, so the quad's colour tints it.
            atlas.texture =
                GlTexture::fromCoverage(t.bitmap->width, t.bitmap->height, t.bitmap->alpha);
            atlas.version = t.bitmap->version;
        }
        return atlas.texture.get();
    }
    // A failed read stores magenta in the slot itself, so the file is not tried again until the
    // scene's resources are cleared.
    auto& slot = sprites_[t.sprite];
    if (!slot) {
        auto read = t.file.empty() ? Result<std::unique_ptr<GlTexture>>::failure(
                                         "the picture '" + t.sprite + "' is not an asset")
                                   : GlTexture::fromFile(t.file, true, false);
        if (read) {
            slot = std::move(read.value());
        } else {
            logLine("UI: " + read.error() + "; drawn magenta");
            slot = GlTexture::magenta();
        }
    }
    return slot.get();
}

void GlUiRenderer::draw(const UiDrawList& ui, GlProgram& program) {
    drawCalls_ = 0;
    // Done ahead of the early return, so an empty interface still frees the textures of dead
    // atlases.
    std::erase_if(atlases_, [](const auto& a) { return a.second.bitmap.expired(); });
    if (ui.quads.empty() || ui.width <= 0 || ui.height <= 0) return;
    std::vector<const GlTexture*> textures;
    textures.reserve(ui.textures.size());
    for (const UiDrawList::Texture& t : ui.textures)
        textures.push_back(texture(t));

    // One buffer for the frame; a new call only when a ninth texture is needed.
    std::vector<Batch> batches(1);
    packed_.clear();
    packed_.reserve(ui.quads.size() * 6 * kFloats);
    for (std::size_t i = 0; i < ui.quads.size(); ++i) {
        const UiDrawList::Quad& q = ui.quads[i];
        const GlTexture* tex = q.texture >= 0 && q.texture < static_cast<int>(textures.size())
                                   ? textures[static_cast<std::size_t>(q.texture)]
                                   : nullptr;
        int slot = -1;
        if (tex) {
            Batch* b = &batches.back();
            for (int s = 0; s < b->used; ++s)
                if (b->slots[s] == tex) slot = s;
            if (slot < 0 && b->used == kSlots) {
                // The new batch starts at this quad, which has not been counted yet, so batches
                // cover the quads without gap or overlap.
                batches.push_back({static_cast<int>(i), 0, {}, 0});
                b = &batches.back();
            }
            if (slot < 0) {
                slot = b->used++;
                b->slots[slot] = tex;
            }
        }
        ++batches.back().quads;
        const Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        // Two triangles share the diagonal from corner 0 to corner 2, giving six vertices a quad.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const Vector2 p = q.corners[corner];
            packed_.insert(packed_.end(),
                           {p.x, p.y, uv[corner].x, uv[corner].y, q.color.r, q.color.g, q.color.b,
                            q.color.a, q.clip.x, q.clip.y, q.clip.right(), q.clip.bottom(),
                            static_cast<float>(slot)});
        }
    }

    // The vertex array records the buffer bound when each attribute is set, so the buffer is bound
    // first and this is needed only once.
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertices_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        constexpr GLsizei stride = kFloats * sizeof(float);
        auto attribute = [](GLuint location, GLint size, int offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
        };
        // Location, float count, offset in floats: the offsets follow the packing order above and
        // end at 12 + 1 = kFloats.
        attribute(0, 2, 0);
        attribute(2, 2, 2);
        attribute(3, 4, 4);
        attribute(4, 4, 8);
        attribute(5, 1, 12);
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)),
                 packed_.data(), GL_STREAM_DRAW);

    glUseProgram(program.id());
    glUniform2f(program.uniform("uScreen"), ui.width, ui.height);
    for (int s = 0; s < kSlots; ++s) {
        const std::string name = "uTexture" + std::to_string(s);
        glUniform1i(program.uniform(name.c_str()), s);
        // Every sampler reads its unit, used or not: a unit still holding another pass's
        // texture (the shadow map, a depth texture with comparison on) makes WebGL refuse
        // the draw. An empty unit reads as black and is allowed.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + s));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is added with a factor of one so that the frame keeps its own: 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where a source factor of alpha would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& b : batches) {
        if (b.quads == 0) continue;
        for (int s = 0; s < b.used; ++s)
            b.slots[s]->bind(s);
        // Quads become vertices at six each: a batch of 3 quads from quad 10 draws 18 vertices
        // from vertex 60.
        gl::drawArrays(GL_TRIANGLES, b.firstQuad * 6, b.quads * 6);
        ++drawCalls_;
    }
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace hh
