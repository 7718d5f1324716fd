#include "platform/render/gl/GlRenderer.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MaterialProperties.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderFrontend.hpp"
#include "platform/render/RenderSnapshot.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/gl/DriverAllocations.hpp"
#include "platform/render/gl/GlEffectMaterial.hpp"
#include "platform/scene/Scene.hpp"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <array>

namespace hh {

namespace {

constexpr Vector3 kHorizon{0.78f, 0.86f, 0.95f};
constexpr Vector3 kZenith{0.32f, 0.55f, 0.88f};

/// The normal matrix of an object-to-world matrix: its upper 3x3 with each column divided
/// by its squared length (rotation and the inverse of the scale).
std::array<float, 9> normalMatrix(const Matrix4& world) {
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c) {
        const Vector3 axis{world.at(0, c), world.at(1, c), world.at(2, c)};
        const float lengthSquared = dot(axis, axis);
        const Vector3 v = lengthSquared > 0 ? axis / lengthSquared : axis;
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
    auto context = GlContext::open({options.width, options.height, options.gles, true});
    if (!context) return Out::failure(context.error());
    std::unique_ptr<GlRenderer> r(new GlRenderer(options));
    r->context_ = std::move(context.value());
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
    glGenVertexArrays(1, &r->emptyVertexArray_);
    return Out(std::move(r));
}

GlRenderer::GlRenderer(const Options& options) : options_(options) {}

GlRenderer::~GlRenderer() {
    gl::DriverAllocations driver;
    if (!context_) return;
    clearSceneResources();
    programs_.clear();
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlRenderer::clearSceneResources() {
    meshes_.clear();
    renderTextures_.clear();
    terrain_.clear();
    scene_ = nullptr;
}

GlProgram& GlRenderer::program(const std::string& name) {
    auto& slot = programs_[name];
    if (!slot) slot = std::make_unique<GlProgram>(options_.shadersDir, name, options_.gles);
    return *slot;
}

const GlMesh* GlRenderer::mesh(const std::string& path) {
    if (auto found = meshes_.find(path); found != meshes_.end()) return found->second.get();
    std::optional<MeshData> data = primitiveMesh(path);
    auto& slot = meshes_[path];
    if (!data) {
        logLine("Renderer: no mesh '" + path + "'; its renderers are not drawn");
        return nullptr;
    }
    slot = GlMesh::upload(*data);
    return slot.get();
}

void GlRenderer::useScene(const Scene* scene) {
    if (scene_ == scene) return;
    clearSceneResources();
    scene_ = scene;
}

void GlRenderer::applyScreen(Screen& screen) {
    screen.applyPending();
    screen.width = options_.width;
    screen.height = options_.height;
}

void GlRenderer::render(Scene& scene) {
    Screen screen;
    screen.width = options_.width;
    screen.height = options_.height;
    QualitySettings quality;
    present(takeRenderFrame(scene, scene.system<RenderFrontend>().drawLists(), screen, quality));
}

void GlRenderer::present(const RenderFrame& frame) {
    drewLast_ = drawing_;
    if (!drawing_) return;
    gl::DriverAllocations driver;
    useScene(frame.scene);
    shadows_.render(frame);
    renderTextures_.prune();
    for (const RenderView& view : frame.offscreen)
        drawOffscreen(frame, view);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, options_.width, options_.height);
    glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The main camera is the one that draws; without one the frame is sky alone.
    const RenderView* main = nullptr;
    for (const RenderView& view : frame.views)
        if (view.list.camera && view.list.camera->isMain) main = &view;
    if (!main && !frame.views.empty()) main = &frame.views.front();
    if (main)
        drawView(frame, *main, options_.width, options_.height);
    else
        drawSky(RenderView{});
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ui_.draw(frame.ui, options_.width, options_.height);
    glBindVertexArray(0);
}

void GlRenderer::drawSky(const RenderView&) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    GlProgram& sky = program("Sky");
    glUseProgram(sky.id());
    glUniform3f(sky.uniform("uHorizon"), kHorizon.x, kHorizon.y, kHorizon.z);
    glUniform3f(sky.uniform("uZenith"), kZenith.x, kZenith.y, kZenith.z);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::drawOffscreen(const RenderFrame& frame, const RenderView& view) {
    GlRenderTarget* target = renderTextures_.target(view.target);
    if (!target) return;
    target->bind();
    const Color& b = view.background;
    glClearColor(b.r, b.g, b.b, b.a);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawView(frame, view, target->width(), target->height());
}

void GlRenderer::drawView(const RenderFrame& frame, const RenderView& view, int width,
                          int height) {
    GlView gl;
    gl.view = view.list.view;
    gl.projection = view.list.projection;
    gl.viewProjection = view.list.projection * view.list.view;
    gl.eye = view.eye;
    gl.width = width;
    gl.height = height;
    gl.invertCulling = view.invertCulling;
    gl.pixelLightCount = view.pixelLightCount;
    gl.cullingMask = view.cullingMask;
    if (view.clearToSky) drawSky(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(view.invertCulling ? GL_FRONT : GL_BACK);
    // The world is left-handed and the matrices keep it so: front faces wind clockwise.
    glFrontFace(GL_CW);
    terrain_.draw(frame.terrains, gl, frame.lighting, program("Standard"));
    drawEntries(frame, view, gl);
    resetEffectState();
    particles_.draw(frame.particles, gl);
    post_.apply(view.post, gl);
}

void GlRenderer::drawEntries(const RenderFrame& frame, const RenderView& view, const GlView& gl) {
    const LightingView& light = frame.lighting;
    for (const DrawEntry& entry : view.list.entries) {
        if (!(gl.cullingMask & (1u << (entry.layer & 31)))) continue;
        const GlMesh* m = mesh(entry.mesh.path);
        if (!m) continue;
        // Without a material a renderer draws white with the standard shader.
        GlProgram& p = program(entry.shader.empty() ? "Standard" : entry.shader);
        const Color color = entry.material ? entry.material->color : Color::white();
        const Matrix4 mvp = gl.viewProjection * entry.world;
        const std::array<float, 9> normals = normalMatrix(entry.world);
        glUseProgram(p.id());
        glUniformMatrix4fv(p.uniform("uModelViewProjection"), 1, GL_FALSE, mvp.m.data());
        glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, normals.data());
        glUniform4f(p.uniform("uColor"), color.r, color.g, color.b, color.a);
        glUniform3f(p.uniform("uToSun"), light.toSun.x, light.toSun.y, light.toSun.z);
        glUniform3f(p.uniform("uSunColor"), light.sunColor.x, light.sunColor.y, light.sunColor.z);
        glUniform3f(p.uniform("uAmbient"), light.ambient.x, light.ambient.y, light.ambient.z);
        applyEffectMaterial(p, entry, renderTextures_);
        m->draw();
    }
}

std::vector<std::uint8_t> GlRenderer::pixels() const {
    gl::DriverAllocations driver;
    const int w = options_.width, h = options_.height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom.
    std::vector<std::uint8_t> out(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>(y * row));
    return out;
}

Status GlRenderer::writePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgba = pixels();
    if (!stbi_write_png(file.string().c_str(), options_.width, options_.height, 4, rgba.data(),
                        options_.width * 4))
        return Status::failure("cannot write the screenshot '" + file.string() + "'");
    return {};
}

} // namespace hh
