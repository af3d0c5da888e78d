/* {"floats": {"_BlurStrength": 2.2, "_BlurWidth": 1, "_UniformBlur": 0}, "vectors": {"_BlurCenter": [0, 0, 0, 0]}} */

// Streaks the picture away from a point, which lies _BlurCenter from its middle. _BlurWidth is the length of the
// streaks, _BlurStrength how soon they take over with the distance, and _UniformBlur how much they show everywhere.

#include "include/effect"

#ifdef FRAGMENT
uniform float _BlurStrength;
uniform float _BlurWidth;
uniform float _UniformBlur;
uniform vec4 _BlurCenter;

// Taps along the streak, evenly spread over four steps of its length.
const int Taps = 16;
const float Reach = 4.0;

void main() {
    vec2 outward = vUv - 0.5 - _BlurCenter.xy;
    vec2 stride = outward * 0.02 * _BlurWidth * clamp(length(outward) * _BlurStrength + _UniformBlur, 0.0, 1.0);
    // Each pixel starts its taps at another point between two of them, so that what steps remain is a fine grain and
    // never a row of copies.
    float shift = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec4 sum = vec4(0.0);
    for (int tap = 0; tap < Taps; ++tap) {
        sum += texture(_MainTex, vUv - stride * (Reach * (float(tap) + shift) / float(Taps)));
    }
    fragColor = sum / float(Taps);
}
#endif
