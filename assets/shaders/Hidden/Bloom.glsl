/* {"passes": 2, "floats": {"_Threshold": 0.6, "_Intensity": 1}, "textures": {"_BloomTex": null}} */

// Pass 0 keeps what is bright. Pass 1 adds that, once blurred, to the picture.

#include "include/effect"

#ifdef FRAGMENT
uniform sampler2D _BloomTex;
uniform float _Threshold;
uniform float _Intensity;

void main() {
    vec4 color = texture(_MainTex, vUv);
#if PASS == 0
    float brightness = max(color.r, max(color.g, color.b));
    fragColor = color * smoothstep(_Threshold, _Threshold + 0.2, brightness);
#else
    fragColor = color + texture(_BloomTex, vUv) * _Intensity;
#endif
}
#endif
