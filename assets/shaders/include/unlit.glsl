// The body of a shader without lighting: vertex colour × TINT × texture, then fog.

#include "include/common"

VARYING vec4 vColor;
#ifdef TEXTURED
VARYING vec2 vUv;
VARYING vec3 vHaze;
#endif

#ifdef VERTEX
uniform vec4 TINT;

void main() {
    float clarity = Clarity(PlaceVertex());
    vColor = aColor * TINT * vec4(vec3(clarity), 1.0);
#ifdef TEXTURED
    vUv = MainUv();
    vHaze = Haze(clarity);
#else
    vColor.rgb += Haze(clarity);
#endif
}
#else
uniform sampler2D _MainTex;

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color = color * texture(_MainTex, vUv) + vec4(vHaze, 0.0);
#endif
#if defined(CUTOUT)
    if (color.a < CutoutAlpha) {
        discard;
    }
#endif
#if defined(OPAQUE) || defined(CUTOUT)
    color.a = 1.0;
#endif
    fragColor = color;
}
#endif
