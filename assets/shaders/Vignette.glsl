/* {"colors": {"_Color": "#000000"}, "floats": {"_Clear": 0.3, "_Dark": 0.8}, "blend": "Alpha", "doubleSided": true} */

// Darkens a quad towards its edges: not at all within the radius _Clear, and fully beyond _Dark.

#include "include/common"

VARYING vec2 vOffset;

#ifdef VERTEX
void main() {
    PlaceVertex();
    vOffset = aUv * 2.0 - 1.0;
}
#else
uniform vec4 _Color;
uniform float _Clear;
uniform float _Dark;

void main() {
    fragColor = vec4(_Color.rgb, _Color.a * smoothstep(_Clear, _Dark, length(vOffset)));
}
#endif
