// The material's main colour times its main texture, lit and fogged (LightingFragment.glsl).
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;

#include "LightingFragment.glsl"

// The surface's own colour: the main colour times the main texture (white without one).
in vec2 vUv;
uniform sampler2D _MainTex;
vec4 albedo() { return uColor * texture(_MainTex, vUv); }

void main() {
    vec3 normal = normalize(vNormal);
    vec4 base = albedo();
    fragColor = vec4(applyFog(base.rgb * lightAt(normal)), base.a);
}
