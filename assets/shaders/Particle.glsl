/* {"colors": {"_TintColor": "#FFFFFF"}, "textures": {"_MainTex": null}, "blend": "Alpha", "doubleSided": true} */

#define TINT _TintColor
#include "include/unlit"
