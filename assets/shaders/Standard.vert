// Lit: the model's normal and position to world space, and its texture coordinates, for
// the fragment stage.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;

// ---- Lighting: the lights past the per-pixel ones, added up at each vertex ----
// Keep the uniforms and localLight the same as in LightingFragment.glsl.
const int kMaxLights = 8;
uniform mat4 uModel;
uniform vec4 uLightPosition[kMaxLights];  // xyz world position, w range in metres
uniform vec4 uLightDirection[kMaxLights]; // xyz where a spot shines, w cos(outer half angle); -2 for a point light
uniform vec4 uLightColor[kMaxLights];     // rgb colour x intensity, w cos(inner half angle)
uniform int uLightCount;
uniform int uPixelLightCount;
out vec3 vWorldPosition;
out vec3 vVertexLight;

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

void lightingVertex() {
    vWorldPosition = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 normal = normalize(vNormal);
    vVertexLight = vec3(0.0);
#ifndef NO_VERTEX_LIGHTS // defined by the renderer when no light is left for the vertices
    for (int i = uPixelLightCount; i < uLightCount; ++i)
        vVertexLight += localLight(i, vWorldPosition, normal);
#endif
}
// ---- end of lighting ----

// Texture coordinates: the main texture's scale and offset applied.
layout(location = 2) in vec2 aUv;
uniform vec2 _MainTex_Scale;
uniform vec2 _MainTex_Offset;
out vec2 vUv;

void main() {
    vUv = aUv * _MainTex_Scale + _MainTex_Offset;
    vNormal = uNormalMatrix * aNormal;
    lightingVertex();
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
