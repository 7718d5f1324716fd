// The bloom chain's passes over a source texture of texel size uTexel:
// 0 keeps what is brighter than uThreshold while halving, 1 halves (a 4x4 box),
// 2 doubles with a 3x3 tent (added to what the target holds).
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform int uMode;
uniform float uThreshold;
out vec4 fragColor;

vec3 box(vec2 uv) {
    vec3 sum = texture(uSource, uv + uTexel * vec2(-1.0, -1.0)).rgb;
    sum += texture(uSource, uv + uTexel * vec2(1.0, -1.0)).rgb;
    sum += texture(uSource, uv + uTexel * vec2(-1.0, 1.0)).rgb;
    sum += texture(uSource, uv + uTexel * vec2(1.0, 1.0)).rgb;
    return sum * 0.25;
}

vec3 tent(vec2 uv) {
    vec3 sum = texture(uSource, uv).rgb * 4.0;
    sum += (texture(uSource, uv + vec2(uTexel.x, 0.0)).rgb +
            texture(uSource, uv - vec2(uTexel.x, 0.0)).rgb +
            texture(uSource, uv + vec2(0.0, uTexel.y)).rgb +
            texture(uSource, uv - vec2(0.0, uTexel.y)).rgb) * 2.0;
    sum += texture(uSource, uv + uTexel).rgb + texture(uSource, uv - uTexel).rgb +
           texture(uSource, uv + vec2(uTexel.x, -uTexel.y)).rgb +
           texture(uSource, uv + vec2(-uTexel.x, uTexel.y)).rgb;
    return sum / 16.0;
}

void main() {
    vec3 c;
    if (uMode == 0) {
        c = box(vUv);
        // Keep the part of each pixel above the threshold, in its own hue.
        float brightness = max(c.r, max(c.g, c.b));
        c *= max(brightness - uThreshold, 0.0) / max(brightness, 1e-4);
    } else if (uMode == 1) {
        c = box(vUv);
    } else {
        c = tent(vUv);
    }
    fragColor = vec4(c, 1.0);
}
