/* {"colors": {"_Color": "#FFFFFF"}, "textures": {"_MainTex": null}} */

#define TINT _Color
#include "include/unlit"
