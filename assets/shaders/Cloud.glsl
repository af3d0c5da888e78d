/* {"colors": {"_TintColor": "#FFFFFF60"}, "floats": {"_CloudSpeed": 0.006, "_ParticleSpeed": 0.004},
    "blend": "Alpha", "doubleSided": true} */

// A high cloud that fills a quad and takes the colour of the sky around it: lit by the sun from above, shaded by the
// horizon below. Broad shapes drift across it at _CloudSpeed, and their edges curl at _ParticleSpeed.

#include "include/wisp"

#ifndef VERTEX
void main() {
    float broad = texture(uNoise, vUv * 0.2 + vec2(uTime * _CloudSpeed, 0.0)).r;
    float edge = texture(uNoise, vUv * 0.5 + vec2(0.0, uTime * _ParticleSpeed)).g;
    float cover = Roundness() * smoothstep(0.35, 0.75, broad * 0.7 + edge * 0.5);
    vec3 lit = mix(uHorizonColor, uZenithColor * 0.3 + uSunColor, vUv.y * 0.6 + 0.2);
    fragColor = vec4(_TintColor.rgb * lit, _TintColor.a * cover);
}
#endif
