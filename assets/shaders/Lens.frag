// A light's lens: its colour lit by the sun like any surface, and glowing in its own colour
// by the material's "_Intensity" (0 when off; a braking tail light's 0.1 adds its colour
// once more).
in vec3 vNormal;
uniform vec4 _Color;
uniform float _Intensity;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), uToSun), 0.0);
    vec3 lit = _Color.rgb * (uAmbient + uSunColor * lambert);
    fragColor = vec4(min(lit + _Color.rgb * (_Intensity * 10.0), vec3(1.0)), _Color.a);
}
