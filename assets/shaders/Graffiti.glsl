/* {"colors": {"_Color": "#FFFFFF"}, "floats": {"_Width": 1}, "textures": {"_MainTex": null}, "blend": "Alpha",
    "depthOffset": true} */

// Paint on a wall, sprayed on from the left: only the part of the quad left of _Width (0 to 1) shows.

#include "include/common"

VARYING vec2 vUv;
VARYING float vClarity;
VARYING float vAcross;

#ifdef VERTEX
void main() {
    vClarity = Clarity(PlaceVertex());
    vUv = MainUv();
    vAcross = aUv.x;
}
#else
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Width;

void main() {
    vec4 paint = _Color * texture(_MainTex, vUv);
    paint.a *= 1.0 - smoothstep(_Width - 0.03, _Width, vAcross);
    fragColor = vec4(paint.rgb * vClarity + Haze(vClarity), paint.a);
}
#endif
