in vec2 vPixel;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
flat in int vSlot;

uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uTexture3;
uniform sampler2D uTexture4;
uniform sampler2D uTexture5;
uniform sampler2D uTexture6;
uniform sampler2D uTexture7;

out vec4 fragColor;

void main() {
    // Derivatives here, where every fragment runs, so the lookups below may branch.
    vec2 dx = dFdx(vUv);
    vec2 dy = dFdy(vUv);
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w)
        discard;
    vec4 texel = vec4(1.0);
    if (vSlot == 0) texel = textureGrad(uTexture0, vUv, dx, dy);
    else if (vSlot == 1) texel = textureGrad(uTexture1, vUv, dx, dy);
    else if (vSlot == 2) texel = textureGrad(uTexture2, vUv, dx, dy);
    else if (vSlot == 3) texel = textureGrad(uTexture3, vUv, dx, dy);
    else if (vSlot == 4) texel = textureGrad(uTexture4, vUv, dx, dy);
    else if (vSlot == 5) texel = textureGrad(uTexture5, vUv, dx, dy);
    else if (vSlot == 6) texel = textureGrad(uTexture6, vUv, dx, dy);
    else if (vSlot == 7) texel = textureGrad(uTexture7, vUv, dx, dy);
    fragColor = vColor * texel;
}
