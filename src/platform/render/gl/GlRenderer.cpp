/*
 * Turns a prepared RenderFrame into OpenGL draws and can read the result back as pixels or a PNG.
 * `open` makes the context and, without a window, a framebuffer of fixed size; `present` then
 * draws the shadow map, the offscreen views, the main view and the user interface, in that order,
 * because later passes sample what earlier ones drew. `drawView` serves both offscreen and screen
 * views and expects the caller to have bound and cleared the target and set its viewport. Meshes,
 * textures, render targets and terrain belong to the current scene and are dropped by `useScene`
 * when it changes, while compiled programs stay until the renderer is destroyed.
 */
#include "platform/render/gl/GlRenderer.hpp"

#include "platform/core/AspectBox.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MaterialProperties.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/render/frontend/RenderSnapshot.hpp"
#include "platform/render/gl/DriverAllocations.hpp"
#include "platform/render/gl/GlDraw.hpp"
#include "platform/render/gl/GlEffectMaterial.hpp"
#include "platform/render/gl/GlLighting.hpp"
#include "platform/render/gl/GlMaterialUniforms.hpp"
#include "platform/render/gl/PngFile.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/UiDrawBuilder.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace hh {

namespace {

// The sky's base colours, which `skyColors` combines with the frame's lighting. The horizon one is
// also the clear colour of the main view.
constexpr Vector3 kHorizon{0.78f, 0.86f, 0.95f};
constexpr Vector3 kZenith{0.32f, 0.55f, 0.88f};

/// The normal matrix of an object-to-world matrix: its upper 3x3 with each column divided
/// by its squared length (rotation and the inverse of the scale).
std::array<float, 9> normalMatrix(const Matrix4& world) {
    // For a rotation times a scale, a column is a unit axis times its scale s, so dividing by s
    // squared leaves the axis over s, which keeps normals perpendicular to stretched surfaces.
    // With a scale of 2 along x the column (2, 0, 0) has squared length 4 and becomes (0.5, 0, 0).
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c) {
        const Vector3 axis{world.at(0, c), world.at(1, c), world.at(2, c)};
        const float lengthSquared = dot(axis, axis);
        // An axis scaled to zero has no inverse; its zero column is kept, which avoids a division
        // by zero putting NaN into the matrix.
        const Vector3 v = lengthSquared > 0 ? axis / lengthSquared : axis;
        // Stored column by column, the layout glUniformMatrix3fv reads when its transpose argument
        // is GL_FALSE.
        n[c * 3 + 0] = v.x;
        n[c * 3 + 1] = v.y;
        n[c * 3 + 2] = v.z;
    }
    return n;
}

} // namespace

Result<std::unique_ptr<GlRenderer>> GlRenderer::open(const Options& options) {
    gl::DriverAllocations driver;
    using Out = Result<std::unique_ptr<GlRenderer>>;
    if (options.width <= 0 || options.height <= 0)
        return Out::failure("OpenGL: the frame needs a size above 0");
    auto context = GlContext::open(
        {options.width, options.height, options.gles, !options.window, options.window});
    if (!context) return Out::failure(context.error());
    // From here on a failure just returns: `r` goes out of scope and its destructor deletes the GL
    // objects made so far, while the context it owns still exists.
    std::unique_ptr<GlRenderer> r(new GlRenderer(options));
    r->context_ = std::move(context.value());
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes; the sky is drawn with this empty one.
    glGenVertexArrays(1, &r->emptyVertexArray_);
    // For a window `framebuffer_` stays 0, which is GL's default framebuffer, so the binds in
    // `present` reach the window without a separate path. The size comes from the drawable, which
    // can differ from the size asked for.
    if (options.window) {
        r->window_ = std::make_unique<GlWindow>(r->context_->window());
        const GlWindow::Size drawable = r->window_->drawableSize();
        r->width_ = drawable.width;
        r->height_ = drawable.height;
        return Out(std::move(r));
    }
    glGenFramebuffers(1, &r->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, r->framebuffer_);
    glGenRenderbuffers(1, &r->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, r->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, options.width, options.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              r->colorBuffer_);
    glGenRenderbuffers(1, &r->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, r->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, options.width, options.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              r->depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return Out::failure("OpenGL: the offscreen frame is incomplete");
    return Out(std::move(r));
}

GlRenderer::GlRenderer(const Options& options)
    : options_(options), width_(options.width), height_(options.height) {}

GlRenderer::~GlRenderer() {
    gl::DriverAllocations driver;
    // Deleting GL objects needs a context, so without one there is nothing to release. Members
    // declared after `context_` are destroyed before it, so keep it ahead of those that hold GL
    // objects.
    if (!context_) return;
    clearSceneResources();
    programs_.clear();
    glDeleteVertexArrays(1, &emptyVertexArray_);
    if (window_) return;
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlRenderer::clearSceneResources() {
    meshes_.clear();
    renderTextures_.clear();
    textures_.clear();
    terrain_.clear();
    ui_.clearSceneResources();
    shadows_.clear();
    // Forgetting the scene makes the next `useScene` with a scene set up its assets folder again,
    // even if it is the same one.
    scene_ = nullptr;
}

GlProgram& GlRenderer::program(const std::string& name, const std::string& defines) {
    // Lighting defines matter only to shaders that read the lighting. For the others the call
    // falls back to the plain program, so one shader is not compiled again for each set of
    // defines. The answer is found once per name and remembered.
    if (!defines.empty()) {
        auto [known, added] = readsLighting_.try_emplace(name, false);
        if (added) known->second = GlProgram::readsLighting(options_.shadersDir, name);
        if (!known->second) return program(name);
    }
    // The newline keeps name and defines apart in the key. The returned reference stays valid when
    // more programs are added, since the map holds pointers to them; `drawEntries` relies on this
    // while it switches shaders.
    auto& slot = programs_[defines.empty() ? name : name + '\n' + defines];
    if (!slot)
        slot = std::make_unique<GlProgram>(options_.shadersDir, name, options_.gles, defines);
    return *slot;
}

void GlRenderer::useScene(const Scene* scene) {
    if (scene_ == scene) return;
    // Clearing comes first because it also sets `scene_` to null; after the assignment below it
    // would undo it.
    clearSceneResources();
    scene_ = scene;
    assetsDir_ = scene ? scene->context().assetsDir() : std::filesystem::path{};
}

void GlRenderer::applyScreen(Screen& screen) {
    if (window_) {
        window_->apply(screen);
        return;
    }
    // The pending request is applied before the size is written, so whatever size it asks for, the
    // screen ends up with that of the offscreen frame.
    screen.applyPending();
    screen.width = options_.width;
    screen.height = options_.height;
}

void GlRenderer::render(Scene& scene) {
    Screen screen;
    screen.width = options_.width;
    screen.height = options_.height;
    QualitySettings quality;
    RenderFrame frame =
        takeRenderFrame(scene, scene.system<RenderFrontend>().drawLists(), screen, quality);
    if (const Overlay* overlay = scene.context().services().find<Overlay>())
        frame.ui = buildUiDrawList(scene, *overlay);
    // This takes the same path as any other frame, so `setDrawing(false)` or a minimised window
    // skips it too.
    present(frame);
}

namespace {

/// Where a screen view is drawn: the whole screen, or for a camera of a fixed shape other
/// than the screen's (within a percent), the largest centred rectangle of its shape.
ViewBox viewBox(const RenderView& view, int width, int height) {
    const Camera* camera = view.list.camera.get();
    const PixelBox box = aspectBox(width, height, camera ? camera->aspect : 0);
    return {box.x, box.y, box.width, box.height};
}

} // namespace

void GlRenderer::present(const RenderFrame& frame) {
    bool draw = drawing_;
    if (window_ && draw) {
        // A minimised window shows nothing: its frames are not drawn.
        const GlWindow::Size drawable = window_->drawableSize();
        draw = !window_->minimised() && drawable.width > 0 && drawable.height > 0;
        // An undrawn frame keeps the previous size, so the size still matches the pixels kept from
        // the last drawn one.
        width_ = draw ? drawable.width : width_;
        height_ = draw ? drawable.height : height_;
    }
    drewLast_ = draw;
    // Reset before the early return, so a skipped frame reports zeros and not the costs of the one
    // before.
    stats_ = {};
    if (!draw) return;
    const auto start = std::chrono::steady_clock::now();
    gl::DriverAllocations driver;
    (void)gl::takeDrawCounts(); // what was drawn between frames is not this frame's
    // Must come before the shadow pass: the mesh lookup there uses `assetsDir_`, and a change of
    // scene clears the shadow map's state.
    useScene(frame.scene);
    sky_ = frame.lighting;
    // The main camera is the one that draws; without one the frame is sky alone.
    const RenderView* main = nullptr;
    // If several cameras are marked main, the last in the list wins; if none is, the first view is
    // used. Other screen views are not drawn.
    for (const RenderView& view : frame.views)
        if (view.list.camera && view.list.camera->isMain) main = &view;
    if (!main && !frame.views.empty()) main = &frame.views.front();
    // The map is fitted to the main view, but `drawView` hands it to offscreen views as well, so
    // it has to be ready before them. With no main view it comes out empty and nothing is
    // shadowed.
    shadows_.render(
        frame, main, [this](const std::string& path) { return meshes_.get(assetsDir_, path); },
        program("ShadowDepth"));
    renderTextures_.prune();
    // Drawn before the main view, so materials there that show a render texture get this frame's
    // picture. Among themselves they run in list order: one that samples a later one sees what
    // that texture held before.
    for (const RenderView& view : frame.offscreen)
        drawOffscreen(frame, view);
    // The shadow and offscreen passes leave their own framebuffer and viewport behind.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearDepthf(1);
    // A camera of a fixed shape other than the screen's is drawn undistorted in the largest
    // rectangle of that shape, centred, with black bars beside it.
    const ViewBox box = main ? viewBox(*main, width_, height_) : ViewBox{0, 0, width_, height_};
    const bool boxed = box.width != width_ || box.height != height_;
    // glClear ignores the viewport but obeys the scissor, so the black clear covers the whole
    // frame and the scissor then confines the horizon clear to the box. In a 1600 x 900 frame with
    // a 1200 x 900 box at x = 200, columns 0 to 199 and 1400 to 1599 stay black. The scissor is
    // switched off again below, or it would cut the user interface to the box.
    if (boxed) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    }
    glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(box.x, box.y, box.width, box.height);
    if (main)
        drawView(frame, *main, box.width, box.height, box.x, box.y);
    else
        drawSky(false);
    // Bound again in case the view's passes left another framebuffer. The user interface covers
    // the whole frame, bars included, and is not tested against the world's depth.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ui_.draw(frame.ui, program("Ui"));
    glBindVertexArray(0);
    // Waits inside the measured span, so the time includes the driver's work. The span ends before
    // the read-back and the swap, which are not counted.
    if (timed_) glFinish();
    const gl::DrawCounts counts = gl::takeDrawCounts();
    stats_.drawCalls = counts.drawCalls;
    stats_.triangles = counts.triangles;
    stats_.presentSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (window_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Read before the swap, since the back buffer's contents are undefined after it.
        if (keepFrames_) kept_ = readBack();
        window_->swap();
    }
}

void GlRenderer::drawSky(bool behind) {
    // The sky lies at the far plane, depth 1, equal to the cleared depth, so it needs GL_LEQUAL:
    // GL_LESS would reject it everywhere.
    if (behind) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    GlProgram& sky = program("Sky");
    glUseProgram(sky.id());
    const SkyColors colors = skyColors(sky_, kHorizon, kZenith);
    glUniform3f(sky.uniform("uHorizon"), colors.horizon.x, colors.horizon.y, colors.horizon.z);
    glUniform3f(sky.uniform("uZenith"), colors.zenith.x, colors.zenith.y, colors.zenith.z);
    // No buffer feeds these three vertices; the vertex shader has to place them itself.
    glBindVertexArray(emptyVertexArray_);
    gl::drawArrays(GL_TRIANGLES, 0, 3);
    if (behind) {
        // `worldState` does not set the depth mask, so it is restored here. Left off, later draws
        // would write no depth and the next frame's depth clear would do nothing, as glClear obeys
        // the mask.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
}

void GlRenderer::drawOffscreen(const RenderFrame& frame, const RenderView& view) {
    GlRenderTarget* target = renderTextures_.target(view.target);
    // A texture that is gone or cannot be given a target drops its view for this frame, and the
    // view is not counted in the stats.
    if (!target) return;
    target->bind();
    const Color& b = view.background;
    glClearColor(b.r, b.g, b.b, b.a);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawView(frame, view, target->width(), target->height());
}

void GlRenderer::drawView(const RenderFrame& frame, const RenderView& view, int width, int height,
                          int x, int y) {
    ++stats_.views;
    GlView gl;
    gl.x = x;
    gl.y = y;
    gl.view = view.list.view;
    gl.projection = view.list.projection;
    gl.viewProjection = view.list.projection * view.list.view;
    gl.eye = view.eye;
    gl.width = width;
    gl.height = height;
    // The caller may have bound the main frame or a render texture. Asking GL which one lets the
    // effects write their result back to the right place after drawing elsewhere.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    gl.framebuffer = static_cast<unsigned>(bound);
    gl.invertCulling = view.invertCulling;
    gl.pixelLightCount = view.pixelLightCount;
    gl.cullingMask = view.cullingMask;
    gl.shadow = shadows_.shadow();
    // A camera with effects draws offscreen first; they write the view into the frame.
    const bool post = view.post.any() && post_.begin(view.post, gl);
    const std::string defines = lightingDefines(frame.lighting, gl);

    // Kept as a function because the sky pass turns culling off and the state has to be set again
    // for the blended entries. A view with inverted culling, as a mirrored one needs, sees
    // windings reversed and so drops the other faces.
    auto worldState = [&view] {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(view.invertCulling ? GL_FRONT : GL_BACK);
        // The world is left-handed and the matrices keep it so: front faces wind clockwise.
        glFrontFace(GL_CW);
    };
    worldState();
    // Opaque entries first, so the ground behind them fails the depth test unshaded; the
    // sky after everything opaque, where nothing covers it; blended entries over both.
    drawEntries(frame, view, gl, defines, std::numeric_limits<int>::min(),
                Material::kTransparentQueue);
    terrain_.draw(frame.terrains, gl, frame.lighting, program("Terrain", defines));
    // Without the sky, the colour the caller cleared to remains as the background.
    if (view.clearToSky) {
        drawSky(true);
        worldState();
    }
    // Starts one past the end of the first range, so an entry falls in exactly one of the two
    // passes. One whose queue equals `kTransparentQueue` belongs to the opaque pass.
    drawEntries(frame, view, gl, defines, Material::kTransparentQueue + 1,
                std::numeric_limits<int>::max());
    resetEffectState();
    particles_.draw(frame.particles, gl, program("Particle"));
    if (post)
        post_.apply(view.post, gl, gl.framebuffer,
                    [this](const std::string& name) -> GlProgram& { return program(name); });
}

void GlRenderer::drawEntries(const RenderFrame& frame, const RenderView& view, const GlView& gl,
                             const std::string& defines, int first, int last) {
    const LightingView& light = frame.lighting;
    static const std::string kStandard = "Standard";
    // The list comes sorted by shader, then material and mesh: the program, its uniform
    // locations and the frame's light are set when the shader changes, the mesh looked up
    // when it changes, not once an entry.
    const std::string* shader = nullptr;
    GlProgram* p = nullptr;
    int mvpAt = -1, normalsAt = -1, colorAt = -1, modelAt = -1;
    const std::string* meshPath = nullptr;
    const GlMesh* m = nullptr;
    for (const DrawEntry& entry : view.list.entries) {
        if (entry.queue < first || entry.queue > last) continue;
        // The layer picks one bit of the mask: layer 5 tests bit value 32. Masking with 31 keeps
        // the shift within the 32 bits, where a larger one would be undefined.
        if (!(gl.cullingMask & (1u << (entry.layer & 31)))) continue;
        if (!meshPath || *meshPath != entry.mesh.path) {
            meshPath = &entry.mesh.path;
            // A null result is remembered too, so a run of entries with the same unavailable mesh
            // asks the cache once and is skipped.
            m = meshes_.get(assetsDir_, entry.mesh.path);
        }
        if (!m) continue;
        // Without a material a renderer draws white with the standard shader.
        const std::string& name = entry.shader.empty() ? kStandard : entry.shader;
        if (!shader || *shader != name) {
            shader = &name;
            p = &program(name, defines);
            glUseProgram(p->id());
            mvpAt = p->uniform("uModelViewProjection");
            normalsAt = p->uniform("uNormalMatrix");
            colorAt = p->uniform("uColor");
            modelAt = p->uniform("uModel");
            applyLighting(*p, light, gl);
        }
        const Color color = entry.material ? entry.material->color : Color::white();
        const Matrix4 mvp = gl.viewProjection * entry.world;
        const std::array<float, 9> normals = normalMatrix(entry.world);
        glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp.m.data());
        glUniformMatrix3fv(normalsAt, 1, GL_FALSE, normals.data());
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, entry.world.m.data());
        glUniform4f(colorAt, color.r, color.g, color.b, color.a);
        GlMaterialUniforms::apply(*p, entry.material, textures_, assetsDir_,
                                  m->texture(entry.subMesh));
        applyEffectMaterial(*p, entry, renderTextures_);
        m->draw(entry.subMesh);
    }
}

std::vector<std::uint8_t> GlRenderer::pixels() const {
    // A shown window's back buffer can no longer be relied on, so the copy made in `present` is
    // returned.
    if (window_) return kept_;
    gl::DriverAllocations driver;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return readBack();
}

std::vector<std::uint8_t> GlRenderer::readBack() const {
    const int w = width_, h = height_;
    // Widened before multiplying, so the byte count is not computed in int, where a large frame
    // could overflow.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom: turned over in place, so the frame is held once.
    const auto row = static_cast<std::ptrdiff_t>(w) * 4;
    // Stops at half the height so that rows are not swapped back; with an odd height the middle
    // row stays. For 5 rows, 0 swaps with 4 and 1 with 3, and 2 is left alone.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(raw.begin() + y * row, raw.begin() + (y + 1) * row,
                         raw.begin() + (h - 1 - y) * row);
    return raw;
}

Status GlRenderer::writePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgba = pixels();
    // A window that keeps no frames gives an empty buffer, and one resized since its last kept
    // frame gives a buffer of the old size. Either would make the PNG writer's dimensions disagree
    // with the data, so both are refused.
    if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4)
        return Status::failure("no frame was kept to write as '" + file.string() + "'");
    return writePngFile(file, width_, height_, rgba);
}

} // namespace hh
