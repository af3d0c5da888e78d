/* {"floats": {"_Intensity": 2}} */

// Adds the part of the blurred glow picture that spills past the sharp one: an outline. Where the picture is
// transparent, as that of a model over a popup is round the model, the outline makes it as opaque as it is bright.
// A picture drawn over a clear background has its colours already weighted by its coverage, and is read so.

#include "include/effect"

#ifdef FRAGMENT
uniform sampler2D _GlowPrePassTex;
uniform sampler2D _GlowBlurredTex;
uniform float _Intensity;

void main() {
    vec4 picture = texture(_MainTex, vUv);
    vec3 outline = max(texture(_GlowBlurredTex, vUv).rgb - texture(_GlowPrePassTex, vUv).rgb, 0.0) * _Intensity;
    float cover = clamp(max(outline.r, max(outline.g, outline.b)), 0.0, 1.0);
    float alpha = picture.a + cover * (1.0 - picture.a);
    fragColor = vec4((picture.rgb + outline) / max(alpha, 0.001), alpha);
}
#endif
