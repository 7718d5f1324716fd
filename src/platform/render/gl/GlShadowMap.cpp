#include "platform/render/gl/GlShadowMap.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/QualitySettings.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

/// How far behind the fitted area, towards the sun, casters still count (tall hills and
/// trees outside the view), in metres.
constexpr float kCasterReach = 150;

/// The camera's forward axis in world space: the third row of its view matrix (camera
/// space looks down +z).
Vector3 forwardOf(const Matrix4& view) {
    return Vector3{view.at(2, 0), view.at(2, 1), view.at(2, 2)}.normalized();
}

} // namespace

void GlShadowMap::render(const RenderFrame& frame, const RenderView* main, const MeshLookup& meshes,
                         GlProgram& depth) {
    shadow_ = {};
    const QualityLevel& level = QualitySettings::levelSettings(frame.qualityLevel);
    // The default sun of a scene without a directional light shadows as a placed one does;
    // a sun that gives no light casts nothing.
    const Vector3& sun = frame.lighting.sunColor;
    if (level.shadowMapSize <= 0 || level.shadowDistance <= 0 ||
        std::max({sun.x, sun.y, sun.z}) <= 0 || !main)
        return;
    if (!target_ || target_->width() != level.shadowMapSize) {
        target_.reset();
        GlRenderTarget::Options options;
        options.width = options.height = level.shadowMapSize;
        options.depthTexture = true;
        // 16 bits step the sun's few hundred metres of depth in millimetres, finer than the
        // bias; half the memory of 24 (a software driver keeps those in 32).
        options.depthBits = 16;
        auto made = GlRenderTarget::create(options);
        if (!made) {
            logLine("Renderer: no shadows: " + made.error());
            return;
        }
        target_ = std::move(made.value());
    }

    // A sphere around the view's first `reach` metres, so the fit does not swing as the
    // camera turns: its centre on the view axis where the eye and the far corners are
    // equally far, or at the far plane for wide views.
    const float reach = level.shadowDistance;
    const Matrix4& projection = main->list.projection;
    const float tanX = projection.at(0, 0) != 0 ? 1 / projection.at(0, 0) : 1;
    const float tanY = projection.at(1, 1) != 0 ? 1 / projection.at(1, 1) : 1;
    const float corner = tanX * tanX + tanY * tanY;
    const float along = std::min(reach * (1 + corner) / 2, reach);
    const float radius = along < reach ? along : reach * std::sqrt(corner);
    const Vector3 centre = main->eye + forwardOf(main->list.view) * along;

    // The sun's axes: x and y across its rays, z along them (away from the sun).
    const Vector3 z = -frame.lighting.toSun.normalized();
    const Vector3 helper = std::abs(z.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 x = cross(helper, z).normalized();
    const Vector3 y = cross(z, x);
    // Snapped to whole texels so the edges stay put while the camera moves.
    const float texelMetres = 2 * radius / static_cast<float>(level.shadowMapSize);
    const float cx = std::round(dot(x, centre) / texelMetres) * texelMetres;
    const float cy = std::round(dot(y, centre) / texelMetres) * texelMetres;
    const float near = dot(z, centre) - radius - kCasterReach, far = dot(z, centre) + radius;

    // World to the sun's clip cube (-1..1 on each axis).
    Matrix4 clip;
    const Vector3 axes[3] = {x / radius, y / radius, z * (2 / (far - near))};
    const float offsets[3] = {-cx / radius, -cy / radius, -(far + near) / (far - near)};
    for (int r = 0; r < 3; ++r) {
        clip.at(r, 0) = axes[r].x;
        clip.at(r, 1) = axes[r].y;
        clip.at(r, 2) = axes[r].z;
        clip.at(r, 3) = offsets[r];
    }

    target_->bind();
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both sides cast: thin and open meshes too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth.id());
    const int mvp = depth.uniform("uModelViewProjection");
    // Each entry is one sub-mesh of its renderer's mesh; blended ones (flares, glass, glows)
    // let the light through.
    for (const DrawEntry& entry : main->list.entries) {
        if (entry.queue > Material::kTransparentQueue) continue;
        const GlMesh* mesh = meshes(entry.mesh.path);
        if (!mesh) continue;
        const Matrix4 m = clip * entry.world;
        glUniformMatrix4fv(mvp, 1, GL_FALSE, m.m.data());
        mesh->draw(entry.subMesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Lookups go from clip's -1..1 to the texture's 0..1.
    Matrix4 toTexture;
    for (int r = 0; r < 3; ++r) {
        toTexture.at(r, r) = 0.5f;
        toTexture.at(r, 3) = 0.5f;
    }
    shadow_.texture = target_->texture();
    shadow_.worldToShadow = toTexture * clip;
    shadow_.texel = 1 / static_cast<float>(level.shadowMapSize);
    shadow_.normalOffset = 1.5f * texelMetres;
    shadow_.reach = reach;
}

} // namespace hh
