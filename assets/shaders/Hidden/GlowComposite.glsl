/* {"floats": {"_Intensity": 2}} */

// Adds the part of the blurred glow picture that spills past the sharp one: an outline.

#include "include/effect"

#ifdef FRAGMENT
uniform sampler2D _GlowPrePassTex;
uniform sampler2D _GlowBlurredTex;
uniform float _Intensity;

void main() {
    vec3 outline = max(texture(_GlowBlurredTex, vUv).rgb - texture(_GlowPrePassTex, vUv).rgb, 0.0);
    fragColor = texture(_MainTex, vUv) + vec4(outline * _Intensity, 0.0);
}
#endif
