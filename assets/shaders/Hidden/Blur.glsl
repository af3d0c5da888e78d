/* {"passes": 2, "vectors": {"_BlurSize": [0, 0, 0, 0]}} */

// One direction of a Gaussian blur: across in pass 0, up in pass 1. _BlurSize is the step, as a share of the picture.

#include "include/effect"

#ifdef FRAGMENT
uniform vec4 _BlurSize;

void main() {
    vec2 stride = PASS == 0 ? vec2(_BlurSize.x, 0.0) : vec2(0.0, _BlurSize.y);
    fragColor = texture(_MainTex, vUv) * 0.375
        + (texture(_MainTex, vUv - stride) + texture(_MainTex, vUv + stride)) * 0.25
        + (texture(_MainTex, vUv - 2.0 * stride) + texture(_MainTex, vUv + 2.0 * stride)) * 0.0625;
}
#endif
