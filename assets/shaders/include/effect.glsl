// The vertex half of an image effect, whose source picture is _MainTex.

#include "include/common"

VARYING vec2 vUv;
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
