/* {"passes": 2} */

// The halo's blur: four rounds of Hidden/Blur's passes at a step of one and a half texels, done as one pass across (0)
// and one up (1) between pictures of the same size. Each pixel takes the 25 texels round it with the weights that those
// rounds give them, so the picture is not rounded to 8 bits between rounds, and the rasteriser finishes two passes in
// place of eight. Texels past the edge repeat the edge's, as the rounds read them.

#include "include/effect"

#ifdef FRAGMENT
// In 65536ths, from the middle outwards: the weights of a round (1, 2, 2, 6, 2, 2, 1 sixteenths over the texels from
// three before to three after) convolved with themselves four times.
const int Reach = 12;
const float Weights[Reach + 1] = float[Reach + 1](8518.0, 7864.0, 6880.0, 5336.0, 3680.0, 2360.0, 1308.0, 648.0, 288.0,
                                                  104.0, 32.0, 8.0, 1.0);

void main() {
    ivec2 last = textureSize(_MainTex, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 stride = PASS == 0 ? ivec2(1, 0) : ivec2(0, 1);
    vec4 sum = texelFetch(_MainTex, at, 0) * Weights[0];
    for (int i = 1; i <= Reach; ++i) {
        sum += (texelFetch(_MainTex, clamp(at - stride * i, ivec2(0), last), 0) +
                texelFetch(_MainTex, clamp(at + stride * i, ivec2(0), last), 0)) * Weights[i];
    }
    fragColor = sum / 65536.0;
}
#endif
