/* {"colors": {"_Color": "#FFFFFF"}, "vectors": {"_MainTexTiling": [1, 1, 0, 0]}, "textures": {"_MainTex": null}} */

#define TINT _Color
#include "include/unlit"
