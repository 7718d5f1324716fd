// The ghost of the best run: its colour lit and fogged like the standard shader, see-through
// by the colour's alpha and fading out near the eye (none closer than _FadeNear metres, all
// of it from _FadeFar), so it never fills the screen when it passes the camera. Written
// premultiplied, as the transparent queue blends (one, one minus source alpha).
in vec3 vNormal;
uniform vec4 uColor;
uniform float _FadeNear;
uniform float _FadeFar;
out vec4 fragColor;

#include "LightingFragment.glsl"

void main() {
    vec3 normal = normalize(vNormal);
    float d = length(vWorldPosition - uEye);
    float a = uColor.a * smoothstep(_FadeNear, max(_FadeFar, _FadeNear + 0.01), d);
    fragColor = vec4(applyFog(uColor.rgb * lightAt(normal)) * a, a);
}
