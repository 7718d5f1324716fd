#include "platform/render/gl/GlRenderer.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gl/DriverAllocations.hpp"
#include "platform/render/gl/Matrix4.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <array>

namespace hh {

namespace {

constexpr Vector3 kHorizon{0.78f, 0.86f, 0.95f};
constexpr Vector3 kZenith{0.32f, 0.55f, 0.88f};
constexpr Vector3 kAmbient{0.35f, 0.37f, 0.42f};

/// The sun: the first enabled directional light, else one from high up front-left.
struct Sun {
    Vector3 toSun;
    Vector3 color;
};

Sun findSun(const Scene& scene) {
    for (const Ref<Light>& ref : scene.findComponents<Light>()) {
        const Light& l = *ref;
        if (!l.enabled() || l.kind != Light::Kind::Directional) continue;
        Vector3 forward = l.object().transform().forward();
        return {-forward, Vector3{l.color.r, l.color.g, l.color.b} * l.intensity};
    }
    return {Vector3{-0.4f, 0.8f, -0.45f}.normalized(), {1, 1, 1}};
}

} // namespace

std::vector<const MeshRenderer*> gatherDrawList(const Scene& scene) {
    std::vector<const MeshRenderer*> out;
    for (const Ref<MeshRenderer>& r : scene.findComponents<MeshRenderer>())
        if (r->enabled()) out.push_back(r.get());
    return out;
}

struct GlRenderer::GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &indices);
        glDeleteBuffers(1, &vertices);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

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
    clearMeshes();
    programs_.clear();
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlRenderer::clearMeshes() {
    meshes_.clear();
    ground_.reset();
    meshesScene_ = nullptr;
}

GlProgram& GlRenderer::program(const std::string& name) {
    auto& slot = programs_[name];
    if (!slot) slot = std::make_unique<GlProgram>(options_.shadersDir, name, options_.gles);
    return *slot;
}

const GlRenderer::GpuMesh* GlRenderer::mesh(const std::string& path) {
    if (auto found = meshes_.find(path); found != meshes_.end()) return found->second.get();
    std::optional<MeshData> data = primitiveMesh(path);
    auto& slot = meshes_[path];
    if (!data) {
        logLine("Renderer: no mesh '" + path + "'; its renderers are not drawn");
        return nullptr;
    }
    slot = upload(*data);
    return slot.get();
}

void GlRenderer::useScene(const Scene& scene) {
    if (meshesScene_ == &scene) return;
    clearMeshes();
    meshesScene_ = &scene;
}

void GlRenderer::setGround(const Scene& scene, const MeshData& mesh, Color color) {
    gl::DriverAllocations driver;
    useScene(scene);
    ground_ = upload(mesh);
    groundColor_ = color;
}

std::unique_ptr<GlRenderer::GpuMesh> GlRenderer::upload(const MeshData& mesh) {
    const MeshData* data = &mesh;
    auto slot = std::make_unique<GpuMesh>();
    // Interleaved: position, normal, uv.
    std::vector<float> packed;
    packed.reserve(data->positions.size() * 8);
    for (std::size_t i = 0; i < data->positions.size(); ++i) {
        const Vector3 p = data->positions[i], n = data->normals[i];
        const Vector2 uv = data->uvs[i];
        packed.insert(packed.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &slot->vertexArray);
    glBindVertexArray(slot->vertexArray);
    glGenBuffers(1, &slot->vertices);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)),
                 packed.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &slot->indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data->indices.size() * sizeof(std::uint32_t)),
                 data->indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    slot->count = static_cast<GLsizei>(data->indices.size());
    return slot;
}

void GlRenderer::render(const Scene& scene) {
    gl::DriverAllocations driver;
    useScene(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, options_.width, options_.height);
    glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The sky first, behind everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    GlProgram& sky = program("Sky");
    glUseProgram(sky.id());
    glUniform3f(sky.uniform("uHorizon"), kHorizon.x, kHorizon.y, kHorizon.z);
    glUniform3f(sky.uniform("uZenith"), kZenith.x, kZenith.y, kZenith.z);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    Ref<Camera> camera = Camera::main(scene);
    if (!camera) return;
    const Transform& eye = camera->object().transform();
    const float aspect =
        camera->aspect > 0 ? camera->aspect : static_cast<float>(options_.width) / options_.height;
    const gl::Matrix4 viewProjection =
        gl::perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip) *
        gl::viewMatrix(eye.position(), eye.rotation());
    const Sun sun = findSun(scene);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see gl::viewMatrix
    const auto draw = [&](const GpuMesh& m, GlProgram& p, const gl::Matrix4& model,
                          const std::array<float, 9>& normalMatrix, Color color) {
        const gl::Matrix4 mvp = viewProjection * model;
        glUseProgram(p.id());
        glUniformMatrix4fv(p.uniform("uModelViewProjection"), 1, GL_FALSE, mvp.m.data());
        glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix.data());
        glUniform4f(p.uniform("uColor"), color.r, color.g, color.b, color.a);
        glUniform3f(p.uniform("uToSun"), sun.toSun.x, sun.toSun.y, sun.toSun.z);
        glUniform3f(p.uniform("uSunColor"), sun.color.x, sun.color.y, sun.color.z);
        glUniform3f(p.uniform("uAmbient"), kAmbient.x, kAmbient.y, kAmbient.z);
        glBindVertexArray(m.vertexArray);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    };
    if (ground_) draw(*ground_, program("Standard"), {}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, groundColor_);
    for (const MeshRenderer* r : gatherDrawList(scene)) {
        const GpuMesh* m = mesh(r->mesh.path);
        if (!m) continue;
        // Without a material a renderer draws white with the standard shader.
        const bool hasMaterial = !r->sharedMaterials.empty() && r->sharedMaterials[0];
        const std::string shader = hasMaterial ? r->sharedMaterials[0]->shader : "Standard";
        GlProgram& p = program(shader);
        const Transform& t = r->object().transform();
        const Quaternion rotation = t.rotation();
        const Vector3 scale = t.lossyScale();
        const gl::Matrix4 model = gl::modelMatrix(t.position(), rotation, scale);
        // Normals go through the rotation and the inverse of the scale.
        std::array<float, 9> normalMatrix{};
        const Vector3 axes[3] = {rotation * Vector3::right() / (scale.x != 0 ? scale.x : 1),
                                 rotation * Vector3::up() / (scale.y != 0 ? scale.y : 1),
                                 rotation * Vector3::forward() / (scale.z != 0 ? scale.z : 1)};
        for (int c = 0; c < 3; ++c) {
            normalMatrix[c * 3 + 0] = axes[c].x;
            normalMatrix[c * 3 + 1] = axes[c].y;
            normalMatrix[c * 3 + 2] = axes[c].z;
        }
        const Color color = hasMaterial ? r->materialInUse(0).color : Color::white();
        draw(*m, p, model, normalMatrix, color);
    }
    glBindVertexArray(0);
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
