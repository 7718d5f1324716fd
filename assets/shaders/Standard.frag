// The material's main colour and texture under one directional sun (Lambert) and a flat ambient term.
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;

// The surface's own colour: the main colour times the main texture (white without one).
in vec2 vUv;
uniform sampler2D _MainTex;
vec4 albedo() { return uColor * texture(_MainTex, vUv); }

void main() {
    vec4 base = albedo();
    float lambert = max(dot(normalize(vNormal), uToSun), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uSunColor * lambert), base.a);
}
