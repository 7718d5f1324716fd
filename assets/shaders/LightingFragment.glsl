// ---- Lighting: sun with its shadow map, ambient, point and spot lights, fog ----
// Shared by the lit shaders (#include "LightingFragment.glsl"); keep the light uniforms
// and localLight the same as in Standard.vert. Needs vWorldPosition and vVertexLight.
// NO_SUN_SHADOWS, NO_PIXEL_LIGHTS and NO_FOG, defined by the renderer, leave those out.
const int kMaxLights = 8;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform int uLightCount;
uniform int uPixelLightCount;
uniform vec3 uEye;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
uniform vec4 uShadowParams; // x on (0/1), y one texel in uv, z normal offset in metres, w reach in metres
uniform int uFogMode;       // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;    // density per metre, start, end in metres
in vec3 vWorldPosition;
in vec3 vVertexLight;

vec3 localLight(int i, vec3 position, vec3 normal) {
    vec3 toLight = uLightPosition[i].xyz - position;
    float range = uLightPosition[i].w;
    float d = length(toLight);
    if (d >= range) return vec3(0.0);
    vec3 l = toLight / max(d, 1e-4);
    float r = d / range;
    float edge = clamp(1.0 - r * r * r * r, 0.0, 1.0);
    float falloff = edge * edge / (1.0 + 25.0 * r * r);
    if (uLightDirection[i].w > -1.5)
        falloff *= smoothstep(uLightDirection[i].w, uLightColor[i].w,
                              dot(-l, uLightDirection[i].xyz));
    return uLightColor[i].rgb * (falloff * max(dot(normal, l), 0.0));
}

// 1 where the sun reaches, 0 in full shadow: four taps a texel to either side, each a
// filtered 2 x 2 comparison (soft edges over three texels), fading out towards the end of
// the shadows' reach.
float sunVisibility(vec3 normal) {
#ifdef NO_SUN_SHADOWS
    return 1.0;
#else
    if (uShadowParams.x < 0.5) return 1.0;
    float reach = length(vWorldPosition - uEye) / uShadowParams.w;
    if (reach >= 1.0) return 1.0;
    vec4 p = uWorldToShadow * vec4(vWorldPosition + normal * uShadowParams.z, 1.0);
    vec3 s = p.xyz / p.w;
    if (any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0)))) return 1.0;
    float lit = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            lit += texture(uShadowMap,
                           vec3(s.xy + (vec2(float(x), float(y)) * 2.0 - 1.0) * uShadowParams.y, s.z));
    lit /= 4.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, reach));
#endif
}

vec3 lightAt(vec3 normal) {
    vec3 light = uAmbient + vVertexLight;
    light += uSunColor * (max(dot(normal, uToSun), 0.0) * sunVisibility(normal));
#ifndef NO_PIXEL_LIGHTS
    int pixelLights = min(uPixelLightCount, uLightCount);
    for (int i = 0; i < pixelLights; ++i)
        light += localLight(i, vWorldPosition, normal);
#endif
    return light;
}

vec3 applyFog(vec3 color) {
#ifdef NO_FOG
    return color;
#else
    if (uFogMode == 0) return color;
    float d = length(vWorldPosition - uEye);
    float clear = uFogMode == 1
        ? clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0)
        : exp(-uFogParams.x * d);
    return mix(uFogColor, color, clear);
#endif
}
// ---- end of lighting ----
