/* {"colors": {"_ZenithColor": "#3F7FD0", "_HorizonColor": "#C9DAE8", "_SunColor": "#FFF2D0", "_CloudColor": "#FFFFFF"},
    "floats": {"_Clouds": 0.4, "_Stars": 0, "_SunSize": 1}, "depthWrite": false, "doubleSided": true} */

// Covers the view at the far plane, after the opaque surfaces, so it only runs where sky is seen.

#include "include/common"

VARYING vec3 vDirection;

#ifdef VERTEX
uniform mat3 uViewRays;

void main() {
    vec2 corner = aUv * 2.0 - 1.0;
    vDirection = uViewRays * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
#else
uniform vec4 _SunColor;
uniform vec4 _CloudColor;
uniform float _Clouds;
uniform float _Stars;
uniform float _SunSize;

float Stars(vec3 direction) {
    vec2 place = direction.xz / (1.0 + direction.y) * 150.0;
    vec2 chance = fract(floor(place) * vec2(0.1031, 0.1173));
    chance += dot(chance, chance.yx + 33.33);
    chance = fract(chance * (chance.x + chance.y));
    vec2 offset = fract(place) - 0.2 - 0.6 * chance.y;
    return step(0.96, chance.x) * max(1.0 - 30.0 * dot(offset, offset), 0.0) * (0.3 + chance.y);
}

void main() {
    vec3 direction = normalize(vDirection);
    float height = max(direction.y, 0.0);
    float clearOfHaze = min(height * 7.0, 1.0);
    vec3 color = SkyColor(height);

    float fromSun = 1.0 - dot(direction, uToSun);
    float halo = min(_SunSize, 1.0) * (0.004 / (0.009 + fromSun) + 0.03 / (0.2 + fromSun) - 0.015);
    float disc = clamp((0.0004 * _SunSize * _SunSize - fromSun) * 20000.0, 0.0, 1.0);
    color += _SunColor.rgb * (halo + disc) * min(height * 25.0, 1.0);

#if QUALITY > 0
    color += Stars(direction) * _Stars * clearOfHaze;
    float noise = textureLod(uNoise, direction.xz / (height + 0.18) * 0.11 + uTime * 0.0006, 0.0).r;
    float depth = noise - mix(0.78, 0.15, _Clouds);
    vec3 cloud = mix(_CloudColor.rgb, uHorizonColor, clamp(depth * 2.2 - 0.2, 0.0, 0.7)) + _SunColor.rgb * halo * 0.5;
    color = mix(color, cloud, smoothstep(0.0, 0.16, depth) * clearOfHaze * _CloudColor.a * min(_Clouds * 9.0, 0.9));
#endif
    fragColor = vec4(color, 1.0);
}
#endif
