// Water: the live reflection, rippled by two scrolling wave patterns, over the material's
// colour, with foam streaks and the sun's glint. Without a reflection (transparent black)
// the water shows its own colour alone.
in vec4 vReflection;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunColor;
uniform sampler2D _ReflectionTex;
uniform vec2 _MainTex_Offset;
uniform vec2 _HeightTex_Offset;
uniform vec2 _FoamTex_Offset;
uniform vec4 _WorldLightDir;
out vec4 fragColor;

vec2 ripple(vec2 uv) {
    return vec2(sin(uv.x * 37.0 + uv.y * 11.0), cos(uv.y * 41.0 - uv.x * 7.0));
}

void main() {
    vec2 wave = ripple(vUv + _MainTex_Offset) * 0.6 + ripple(vUv * 1.7 - _HeightTex_Offset) * 0.4;
    vec2 uv = vReflection.xy / vReflection.w + wave * 0.002;
    vec4 reflection = texture(_ReflectionTex, uv);
    vec3 n = normalize(normalize(vNormal) + vec3(wave.x, 0.0, wave.y) * 0.03);
    vec3 toSun = -normalize(_WorldLightDir.xyz);
    float glint = pow(max(dot(reflect(-toSun, n), vec3(0.0, 1.0, 0.0)), 0.0), 64.0) * 0.3;
    float foam = smoothstep(0.92, 1.0, ripple((vUv + _FoamTex_Offset) * 0.5).x) * 0.08;
    vec3 body = uColor.rgb * (uAmbient + uSunColor * max(dot(n, toSun), 0.0) * 0.5);
    vec3 color = mix(body, reflection.rgb, 0.75 * reflection.a) + uSunColor * glint + vec3(foam);
    fragColor = vec4(color, 1.0);
}
