/* {"passes": 3, "depthTest": false, "doubleSided": true} */

// Flat triangles. The passes are plain colour, colour × texture, and colour through a one-channel mask.

#include "include/common"

VARYING vec4 vColor;
#if PASS > 0
VARYING vec2 vUv;
#endif

#ifdef VERTEX
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
#if PASS > 0
    vUv = aUv;
#endif
}
#else
uniform sampler2D _MainTex;

void main() {
#if PASS == 0
    fragColor = vColor;
#elif PASS == 1
    fragColor = vColor * texture(_MainTex, vUv);
#else
    fragColor = vec4(vColor.rgb, vColor.a * texture(_MainTex, vUv).r);
#endif
}
#endif
