// A particle: a quad facing the camera, `aCentreSize.w` metres across, around its centre.
layout(location = 0) in vec2 aCorner;     // -0.5..0.5
layout(location = 1) in vec4 aCentreSize; // world centre, size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
