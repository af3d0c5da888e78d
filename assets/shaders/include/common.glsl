// What the engine gives every shader. Lighting works on display (sRGB) values throughout.

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 _MainTexTiling;

// Places the vertex and gives its position in the world. With IN_WORLD the engine has moved the corners into the
// world already, and every corner of a batch would only be multiplied by the identity.
vec3 PlaceVertex() {
#ifdef IN_WORLD
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    return aPosition;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    return world.xyz;
#endif
}

vec3 WorldNormal() {
#ifdef IN_WORLD
    return normalize(aNormal);
#else
    return normalize(uNormalMatrix * aNormal);
#endif
}

vec2 MainUv() {
    return aUv * _MainTexTiling.xy + _MainTexTiling.zw;
}
#else
#define VARYING in
out vec4 fragColor;
#endif

uniform vec3 uEye;
uniform float uTime;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uGlow;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uFogColor;
uniform vec4 uFog;  // the linear mode's scale and offset, then the densities of the two exponential modes
uniform sampler2D uNoise;

const float CutoutAlpha = 0.5;

vec3 Ambient(vec3 normal) {
    // Walls that face away from the sun differ a little too, so that corners in the shade stay readable.
    float turn = 0.1 * dot(normal.xz, uToSun.xz) + 0.05 * (normal.x * normal.x - normal.z * normal.z);
    return mix(uAmbientGround, uAmbientSky, min(normal.y * 0.65 + 0.65, 1.0)) * (1.0 + turn);
}

vec3 Sunlight(vec3 normal) {
    float facing = max(dot(normal, uToSun), 0.0);
    return uSunColor * facing * (1.5 - 0.5 * facing);
}

vec3 SkyColor(float height) {
    float low = 1.0 - clamp(height, 0.0, 1.0);
    low *= low;
    return mix(uZenithColor, uHorizonColor, low * low);
}

// How much of a surface's own colour comes through the fog.
float Clarity(vec3 world) {
#ifdef FOG
    float range = distance(world, uEye);
    float squared = range * uFog.w;
    return clamp(range * uFog.x + uFog.y, 0.0, 1.0) * exp(-range * uFog.z - squared * squared);
#else
    return 1.0;
#endif
}

// What the fog adds to a colour that was multiplied by `clarity`.
vec3 Haze(float clarity) {
#if defined(ADDITIVE)
    return vec3(0.0);
#elif defined(MULTIPLY)
    return vec3(1.0 - clarity);
#else
    return uFogColor * (1.0 - clarity);
#endif
}
