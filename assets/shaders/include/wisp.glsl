// The body of a soft quad of cloud or steam: the quad's own texture place, the two speeds at which its shapes move, and
// an edge that fades all round, so that no side of the quad shows.

#include "include/common"

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    PlaceVertex();
    vUv = aUv;
}
#else
uniform vec4 _TintColor;
uniform float _CloudSpeed;
uniform float _ParticleSpeed;

// 1 in the middle of the quad, falling to 0 at its edge.
float Roundness() {
    vec2 offset = vUv * 2.0 - 1.0;
    return smoothstep(0.0, 1.0, 1.0 - dot(offset, offset));
}
#endif
