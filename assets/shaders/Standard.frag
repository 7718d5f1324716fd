// The material's main colour under one directional sun (Lambert) and a flat ambient term.
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), uToSun), 0.0);
    fragColor = vec4(uColor.rgb * (uAmbient + uSunColor * lambert), uColor.a);
}
