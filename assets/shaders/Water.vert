// Water: the surface's point as the reflection texture sees it (through _ProjMatrix, which
// takes the object without its scale), its world normal and its texture coordinate.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 _ProjMatrix;
uniform vec3 uObjectScale;
out vec4 vReflection;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vReflection = _ProjMatrix * vec4(aPosition * uObjectScale, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uObjectScale.xz * 0.1;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
