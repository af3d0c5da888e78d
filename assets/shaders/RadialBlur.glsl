/* {"floats": {"_BlurStrength": 2.2, "_BlurWidth": 1, "_UniformBlur": 0}, "vectors": {"_BlurCenter": [0, 0, 0, 0]}} */

// Streaks the picture away from a point, which lies _BlurCenter from its middle. _BlurWidth is the length of the
// streaks, _BlurStrength how soon they take over with the distance, and _UniformBlur how much they show everywhere.

#include "include/effect"

#ifdef FRAGMENT
uniform float _BlurStrength;
uniform float _BlurWidth;
uniform float _UniformBlur;
uniform vec4 _BlurCenter;

void main() {
    vec2 outward = vUv - 0.5 - _BlurCenter.xy;
    vec2 stride = outward * 0.02 * _BlurWidth * clamp(length(outward) * _BlurStrength + _UniformBlur, 0.0, 1.0);
    fragColor = (texture(_MainTex, vUv) + texture(_MainTex, vUv - stride) + texture(_MainTex, vUv - 2.0 * stride)
        + texture(_MainTex, vUv - 3.0 * stride) + texture(_MainTex, vUv - 4.0 * stride)) * 0.2;
}
#endif
