#include "include/effect"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, vUv);
}
#endif
