/* {"doubleSided": true} */

// Draws the sun's shadow map.

#include "include/common"

#ifdef VERTEX
void main() {
    PlaceVertex();
}
#else
void main() {
    fragColor = vec4(1.0);
}
#endif
