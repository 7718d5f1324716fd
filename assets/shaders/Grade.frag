// The view's finished picture: the scene plus its bloom, then graded (tint, saturation
// about its luminance, contrast about mid-grey) and clamped for the frame.
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform vec3 uTint;
uniform float uSaturation;
uniform float uContrast;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomIntensity;
    c *= uTint;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luminance), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
