/* {"colors": {"_Color": "#1F6A8C"}, "floats": {"_WaveHeight": 1}} */

// A level sheet, which may be a single huge quad: its ripples and its fog are worked out for each pixel.

#include "include/common"

VARYING vec3 vWorld;
VARYING vec3 vColor;

#ifdef VERTEX
uniform vec4 _Color;

void main() {
    vWorld = PlaceVertex();
    vec3 up = vec3(0.0, 1.0, 0.0);
    vColor = aColor.rgb * _Color.rgb * (Ambient(up) + 0.7 * Sunlight(up));
}
#else
uniform float _WaveHeight;
uniform float _TimeTime;  // game seconds, kept by the scene's water clock

void main() {
    vec2 slope = texture(uNoise, vWorld.xz * vec2(0.011, 0.023) + _TimeTime * vec2(0.004, 0.009)).gb - 0.5;
#if QUALITY > 0
    slope += texture(uNoise, vWorld.xz * vec2(0.031, 0.047) - _TimeTime * vec2(0.011, 0.013)).bg - 0.5;
#endif
    slope *= 0.3 * _WaveHeight;
    vec3 view = normalize(vWorld - uEye);
    vec3 mirrored = reflect(view, normalize(vec3(slope.x, 1.0, slope.y)));
    float grazing = 1.0 - clamp(mirrored.y, 0.0, 1.0);
    grazing *= grazing;
    vec3 color = mix(vColor, SkyColor(mirrored.y + 0.08), 0.08 + 0.5 * grazing * grazing);
    color += uSunColor * 0.8 * smoothstep(0.985, 0.998, dot(mirrored, uToSun));
    float clarity = Clarity(vWorld);
    fragColor = vec4(color * clarity + Haze(clarity), 1.0);
}
#endif
