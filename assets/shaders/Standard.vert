// The model's normal to world space and its texture coordinates for the fragment stage.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;

// Texture coordinates: the main texture's scale and offset applied.
layout(location = 2) in vec2 aUv;
uniform vec2 _MainTex_Scale;
uniform vec2 _MainTex_Offset;
out vec2 vUv;

void main() {
    vUv = aUv * _MainTex_Scale + _MainTex_Offset;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
