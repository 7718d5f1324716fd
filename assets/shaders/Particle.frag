// A soft round sprite: full at the centre, fading smoothly to nothing at the rim.
in vec2 vCorner; // -1..1 across the quad
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float soft = 1.0 - smoothstep(0.2, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * soft);
}
