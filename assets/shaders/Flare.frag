// A soft round glow in _TintColor, premultiplied: alpha 0 makes it add to what is behind.
in vec2 vUv;
uniform vec4 _TintColor;
out vec4 fragColor;
void main() {
    float d = length(vUv - vec2(0.5)) * 2.0;
    float glow = pow(clamp(1.0 - d, 0.0, 1.0), 1.5);
    fragColor = vec4(_TintColor.rgb * clamp(_TintColor.a, 0.0, 1.0) * glow * 2.0, 0.0);
}
