// The user interface: quads in screen pixels (top-left origin, y down) with a colour, an
// optional texture (one of eight bound at once) and a clip rectangle.
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aClip;
layout(location = 5) in float aSlot;

uniform vec2 uScreen;

out vec2 vPixel;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
flat out int vSlot;

void main() {
    vPixel = aPosition;
    // Textures are stored with their first row at the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    vClip = aClip;
    vSlot = int(floor(aSlot + 0.5));
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
