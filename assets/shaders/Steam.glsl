/* {"colors": {"_TintColor": "#FFFFFF60"}, "floats": {"_CloudSpeed": 0.02, "_ParticleSpeed": 0.05},
    "blend": "Alpha", "doubleSided": true} */

// A wisp that fills a quad: broad clouds drift across it at _CloudSpeed, and finer ones rise at _ParticleSpeed.

#include "include/wisp"

#ifndef VERTEX
void main() {
    float broad = texture(uNoise, vUv * 0.15 + vec2(uTime * _CloudSpeed, 0.0)).r;
    float fine = texture(uNoise, vUv * 0.4 - vec2(0.0, uTime * _ParticleSpeed)).r;
    float cover = Roundness() * (broad + fine) * 0.7;
    fragColor = vec4(_TintColor.rgb, _TintColor.a * cover);
}
#endif
