/* {"colors": {"_Color": "#FFFFFF", "_AddColor": "#00000000"}, "textures": {"_MainTex": null}, "tags": ["Glowable"]} */

// Nearly every pixel of a city runs this, so all that can be is worked out for each vertex. A pixel comes to
// texture × (vColor + shadow × vSun) + vAdded, and each variant passes on only the terms that it needs.

#include "include/common"

VARYING vec3 vColor;
#ifndef OPAQUE
VARYING float vAlpha;
#endif
#ifdef TEXTURED
VARYING vec2 vUv;
VARYING vec4 vAdded;  // w: how much night glow a clear texel adds
#endif
#ifdef SHADOWED
VARYING vec3 vSun;
VARYING vec3 vShadowPlace;
#endif

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _AddColor;
uniform mat4 uShadowMatrix;
uniform vec2 uShadow;  // strength, and how far a surface is lifted so that it does not shade itself

void main() {
    vec3 world = PlaceVertex();
    vec3 normal = WorldNormal();
    float clarity = Clarity(world);
    vec3 paint = aColor.rgb * _Color.rgb * clarity;
    vec3 sun = paint * Sunlight(normal);
    vec3 added = _AddColor.rgb * clarity + Haze(clarity);
#ifdef OPAQUE
    added += uGlow * (1.0 - aColor.a) * clarity;
#else
    vAlpha = aColor.a * _Color.a;
#endif
#ifdef SHADOWED
    vSun = sun * uShadow.x;
    vShadowPlace = (uShadowMatrix * vec4(world + normal * uShadow.y, 1.0)).xyz;
    sun -= vSun;
#endif
    vColor = paint * Ambient(normal) + sun;
#ifdef TEXTURED
    vUv = MainUv();
    vAdded = vec4(added, aColor.a * clarity);
#else
    vColor += added;
#endif
}
#else
uniform sampler2D _MainTex;
uniform highp sampler2DShadow uShadowMap;

void main() {
    vec4 color = vec4(vColor, 1.0);
#ifdef SHADOWED
    color.rgb += vSun * texture(uShadowMap, vShadowPlace);
#endif
#ifdef TEXTURED
    vec4 texel = texture(_MainTex, vUv);
    color.rgb = color.rgb * texel.rgb + vAdded.rgb;
#ifdef OPAQUE
    color.rgb += uGlow * (vAdded.w * (1.0 - texel.a));
#else
    color.a = texel.a;
#endif
#endif
#if defined(CUTOUT)
    if (color.a * vAlpha < CutoutAlpha) {
        discard;
    }
    color.a = 1.0;
#elif !defined(OPAQUE)
    color.a *= vAlpha;
#endif
    fragColor = color;
}
#endif
