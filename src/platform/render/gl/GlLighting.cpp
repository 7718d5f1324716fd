/*
 * Turns a frame's lighting into uniforms, shader defines and sky colours. `applyLighting` packs
 * local lights into three vec4 arrays, whose fourth components carry range and cone cosines, then
 * uploads shadow and fog values. `lightingDefines` derives its light counts by the same limits, so
 * that a part is left out of the program just when its count or mode is off. The two must
 * therefore be given the same lighting and view, and must change together.
 */
#include "platform/render/gl/GlLighting.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

// Held as std::size_t so that std::min can compare it with a vector's size directly.
constexpr std::size_t kMax = LightingView::kMaxLights;
/// Where a spot light's bright core ends, as a share of its half angle: the cone softens
/// from there to its edge.
constexpr float kSpotCore = 0.7f;
/// Marks a point light in the cone slot: below any cosine.
constexpr float kNoCone = -2;

// Dividing by 360 rather than 180 halves the full cone angle while converting it to radians. A 60
// degree cone gives cos(30°), about 0.866, at share 1 and cos(21°), about 0.934, at the core's
// share of 0.7.
float cosHalf(float degrees, float share) {
    return std::cos(degrees * share * std::numbers::pi_v<float> / 360.0f);
}

} // namespace

void applyLighting(const GlProgram& program, const LightingView& lighting, const GlView& view) {
    const Vector3& sun = lighting.toSun;
    glUniform3f(program.uniform("uToSun"), sun.x, sun.y, sun.z);
    glUniform3f(program.uniform("uSunColor"), lighting.sunColor.x, lighting.sunColor.y,
                lighting.sunColor.z);
    glUniform3f(program.uniform("uAmbient"), lighting.ambient.x, lighting.ambient.y,
                lighting.ambient.z);
    glUniform3f(program.uniform("uEye"), view.eye.x, view.eye.y, view.eye.z);

    // Zero-filled, so slots past `count` never hold stray values.
    std::array<float, kMax * 4> position{}, direction{}, color{};
    // Lights past the limit are dropped from the end, so the list must arrive with the most
    // important first.
    const std::size_t count = std::min(lighting.lights.size(), kMax);
    for (std::size_t i = 0; i < count; ++i) {
        const LocalLight& l = lighting.lights[i];
        const bool spot = l.kind == LocalLight::Kind::Spot;
        position[i * 4 + 0] = l.position.x;
        position[i * 4 + 1] = l.position.y;
        position[i * 4 + 2] = l.position.z;
        position[i * 4 + 3] = l.range;
        direction[i * 4 + 0] = l.direction.x;
        direction[i * 4 + 1] = l.direction.y;
        direction[i * 4 + 2] = l.direction.z;
        // The fourth component is the cosine at the cone's edge; the one in `color` is the cosine
        // where the bright core ends. Cosines fall as angles grow, so the core's value is the
        // larger.
        direction[i * 4 + 3] = spot ? cosHalf(l.spotAngle, 1) : kNoCone;
        color[i * 4 + 0] = l.color.x;
        color[i * 4 + 1] = l.color.y;
        color[i * 4 + 2] = l.color.z;
        color[i * 4 + 3] = spot ? cosHalf(l.spotAngle, kSpotCore) : 1;
    }
    const int lights = static_cast<int>(count);
    // With no lights, one zeroed element is still sent, and `uLightCount` of 0 tells the shader
    // that none is real.
    glUniform4fv(program.uniform("uLightPosition"), lights > 0 ? lights : 1, position.data());
    glUniform4fv(program.uniform("uLightDirection"), lights > 0 ? lights : 1, direction.data());
    glUniform4fv(program.uniform("uLightColor"), lights > 0 ? lights : 1, color.data());
    glUniform1i(program.uniform("uLightCount"), lights);
    // The clamp keeps the per-pixel share within the lights uploaded: a setting of 8 with 5 lights
    // gives 5, a negative one gives 0.
    glUniform1i(program.uniform("uPixelLightCount"), std::clamp(view.pixelLightCount, 0, lights));

    const GlView::Shadow& shadow = view.shadow;
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadow.texture);
    // Unit 0 becomes active again so that later texture binds do not replace the shadow map on its
    // own unit.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.uniform("uShadowMap"), kShadowTextureUnit);
    glUniformMatrix4fv(program.uniform("uWorldToShadow"), 1, GL_FALSE,
                       shadow.worldToShadow.m.data());
    // The first component is an on/off flag for the shadow map, and the lower bound keeps the
    // reach above zero.
    glUniform4f(program.uniform("uShadowParams"), shadow.texture ? 1.0f : 0.0f, shadow.texel,
                shadow.normalOffset, std::max(shadow.reach, 1e-3f));

    const FogView& fog = lighting.fog;
    // These numbers are the shader's fog modes, so both sides must agree on them; a mode other
    // than Off and Linear is sent as 2.
    glUniform1i(program.uniform("uFogMode"), fog.mode == FogView::Mode::Off      ? 0
                                             : fog.mode == FogView::Mode::Linear ? 1
                                                                                 : 2);
    glUniform3f(program.uniform("uFogColor"), fog.color.x, fog.color.y, fog.color.z);
    glUniform3f(program.uniform("uFogParams"), fog.density, fog.startDistance, fog.endDistance);
}

std::string lightingDefines(const LightingView& lighting, const GlView& view) {
    const int lights = static_cast<int>(std::min(lighting.lights.size(), kMax));
    // With 5 lights and a setting of 2, 2 are lit per pixel and 3 per vertex, so neither define is
    // added. A setting of 8 clamps to 5 and adds NO_VERTEX_LIGHTS; no lights at all adds both.
    const int perPixel = std::clamp(view.pixelLightCount, 0, lights);
    std::string defines;
    if (perPixel == 0) defines += "#define NO_PIXEL_LIGHTS\n";
    if (lights - perPixel == 0) defines += "#define NO_VERTEX_LIGHTS\n";
    if (!view.shadow.texture) defines += "#define NO_SUN_SHADOWS\n";
    if (lighting.fog.mode == FogView::Mode::Off) defines += "#define NO_FOG\n";
    return defines;
}

SkyColors skyColors(const LightingView& lighting, Vector3 horizon, Vector3 zenith) {
    const Vector3& sun = lighting.sunColor;
    // The sun's strongest channel sets the brightness: (0.2, 0.3, 0.5) halves both colours. The
    // floor of 0.03 keeps some sky under a black sun, the ceiling stops a strong sun from
    // overbrightening it, and with no sun the colours stay as given.
    const float light =
        lighting.hasSun ? std::clamp(std::max({sun.x, sun.y, sun.z}), 0.03f, 1.0f) : 1.0f;
    SkyColors sky{horizon * light, zenith * light};
    // The fog colour replaces the horizon undimmed; the zenith keeps its scaling.
    if (lighting.fog.mode != FogView::Mode::Off) sky.horizon = lighting.fog.color;
    return sky;
}

} // namespace hh
