/* {"colors": {"_TintColor": "#FFFFFF"}, "vectors": {"_MainTexTiling": [1, 1, 0, 0]}, "textures": {"_MainTex": null}, "blend": "Alpha", "doubleSided": true} */

#define TINT _TintColor
#include "include/unlit"
