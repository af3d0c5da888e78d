/* {"colors": {"_Color": "#FFFFFF", "_AddColor": "#00000000"}, "textures": {"_MainTex": null},
    "behindWalls": true, "queue": 2400} */

// As Lit, with a silhouette in the global colour _SeeThroughColor wherever something hides the surface.

#ifdef BEHIND_WALLS
#define TINT _SeeThroughColor
#undef TEXTURED
#undef FOG
#include "include/unlit"
#else
#include "Lit"
#endif
