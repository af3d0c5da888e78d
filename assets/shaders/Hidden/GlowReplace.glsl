/* {"colors": {"_GlowColor": "#00000000"}} */

// Stands in for the shaders tagged "Glowable": each object in its flat glow colour.

#include "include/common"

#ifdef VERTEX
void main() {
    PlaceVertex();
}
#else
uniform vec4 _GlowColor;

void main() {
    fragColor = _GlowColor;
}
#endif
