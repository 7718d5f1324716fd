// Ground painted from four textures tiled in world metres, weighed by the terrain's splat
// map (grass, dirt, rock, mud in r, g, b, a), with rock taking over open ground where it is
// steep; lit by the sun and the ambient light in terrainLighting.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uSplat;
uniform sampler2D uGrass;
uniform sampler2D uDirt;
uniform sampler2D uRock;
uniform sampler2D uMud;
uniform float uHasSplat; // 1: uSplat holds the weights; 0: grass everywhere
uniform float uTiling;   // metres of ground per repeat of a texture
uniform vec2 uRockCos;   // cosines of the slopes where rock is full and where it starts
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;

// The light a surface colour gets at a point: one directional sun (Lambert) and a flat
// ambient term, as the other lit shaders have it.
vec3 terrainLighting(vec3 albedo, vec3 normal, vec3 worldPosition) {
    float lambert = max(dot(normal, uToSun), 0.0);
    return albedo * (uAmbient + uSunColor * lambert);
}

// Grass, dirt, rock and mud weights summing to 1.
vec4 splatWeights(vec3 normal) {
    vec4 w = vec4(1.0, 0.0, 0.0, 0.0);
    if (uHasSplat > 0.5) {
        // Sample at texel centres: uv 0 and 1 are the first and last texels' middles.
        vec2 size = vec2(textureSize(uSplat, 0));
        w = texture(uSplat, (vUv * (size - 1.0) + 0.5) / size);
    }
    float steep = 1.0 - smoothstep(uRockCos.x, uRockCos.y, normal.y);
    w = vec4(w.r * (1.0 - steep), w.g, w.b + w.r * steep, w.a);
    float sum = w.r + w.g + w.b + w.a;
    return sum > 0.001 ? w / sum : vec4(1.0, 0.0, 0.0, 0.0);
}

// A texture tiled over the ground, mixed with a larger copy of itself so that its repeats
// do not line up into a visible grid.
vec3 ground(sampler2D layer, vec2 metres) {
    vec2 uv = metres / uTiling;
    vec2 wide = mat2(0.8, -0.6, 0.6, 0.8) * uv * 0.21;
    return mix(texture(layer, uv).rgb, texture(layer, wide).rgb, 0.35);
}

void main() {
    vec3 normal = normalize(vNormal);
    vec4 w = splatWeights(normal);
    vec3 albedo = ground(uGrass, vWorld.xz) * w.r + ground(uDirt, vWorld.xz) * w.g +
                  ground(uRock, vWorld.xz) * w.b + ground(uMud, vWorld.xz) * w.a;
    fragColor = vec4(terrainLighting(albedo, normal, vWorld), 1.0);
}
