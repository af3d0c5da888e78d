/* {"colors": {"_Color": "#FFFFFF"}, "floats": {"_Softness": 1, "_Alpha": 0},
    "blend": "Alpha", "doubleSided": true, "depthOffset": true} */

// A round spot that fills a quad and needs no texture: a blob shadow, a bullet hole, a spark.
// _Alpha fades it out: at 1 it is gone.

#include "include/common"

VARYING vec4 vColor;
VARYING vec2 vOffset;

#ifdef VERTEX
uniform vec4 _Color;
uniform float _Alpha;

void main() {
    float clarity = Clarity(PlaceVertex());
    vColor = aColor * _Color;
    vColor = vec4(vColor.rgb * clarity + Haze(clarity), vColor.a * (1.0 - _Alpha));
    vOffset = aUv * 2.0 - 1.0;
}
#else
uniform float _Softness;

void main() {
    float cover = smoothstep(0.0, max(_Softness, 0.01), 1.0 - dot(vOffset, vOffset));
    fragColor = vec4(vColor.rgb, vColor.a * cover);
}
#endif
