/* {"colors": {"_Color": "#FFFFFF", "_AddColor": "#00000000"}, "floats": {"_Gloss": 0.5},
    "textures": {"_MainTex": null}, "tags": ["Glowable"]} */

// For things seen close up: a highlight and a sheen of the sky for each pixel.

#include "include/common"

VARYING vec4 vColor;
VARYING vec3 vNormal;
VARYING vec3 vToEye;
VARYING vec2 vUv;
VARYING float vClarity;

#ifdef VERTEX
uniform vec4 _Color;

void main() {
    vec3 world = PlaceVertex();
    vNormal = WorldNormal();
    vToEye = uEye - world;
    vColor = aColor * _Color * vec4(Ambient(vNormal) + Sunlight(vNormal), 1.0);
    vUv = MainUv();
    vClarity = Clarity(world);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _AddColor;
uniform float _Gloss;

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(_MainTex, vUv);
#endif
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float highlight = max(dot(normal, normalize(toEye + uToSun)), 0.0);
    highlight /= highlight + (1.0 - highlight) * (12.0 + 80.0 * _Gloss);
    float rim = 1.0 - max(dot(normal, toEye), 0.0);
    vec3 sheen = uAmbientSky * (0.08 + 0.5 * rim * rim * rim) * (0.6 + 0.4 * normal.y);
    color.rgb += (uSunColor * highlight * 0.8 + sheen) * _Gloss + _AddColor.rgb;
#ifdef OPAQUE
    color.a = 1.0;
#endif
    fragColor = vec4(color.rgb * vClarity + Haze(vClarity), color.a);
}
#endif
