/* {"vectors": {"_TexelSize": [0, 0, 0, 0]}} */

// Smooths the edges of a finished picture, for a small part of what several samples to a pixel would cost. Where the
// brightness changes sharply, the pixel is blended along the edge, whose direction comes from the four diagonal
// neighbours; elsewhere it is left as it is. _TexelSize is one pixel, as a share of the picture.

#include "include/effect"

#ifdef FRAGMENT
uniform vec4 _TexelSize;

// Below this contrast nothing is smoothed: flat faces and soft gradients stay sharp.
const float LeastContrast = 0.05;
// Of the brightest neighbour: dark scenes smooth at a lower contrast than bright ones.
const float ContrastShare = 0.125;
// How far along the edge the blend reaches, in pixels.
const float LongestReach = 4.0;

float Brightness(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

vec3 At(vec2 offset) {
    return texture(_MainTex, vUv + offset).rgb;
}

void main() {
    vec2 pixel = _TexelSize.xy;
    vec3 centre = texture(_MainTex, vUv).rgb;
    float middle = Brightness(centre);
    float upLeft = Brightness(At(vec2(-0.5, 0.5) * pixel));
    float upRight = Brightness(At(vec2(0.5, 0.5) * pixel));
    float downLeft = Brightness(At(vec2(-0.5, -0.5) * pixel));
    float downRight = Brightness(At(vec2(0.5, -0.5) * pixel));
    float darkest = min(middle, min(min(upLeft, upRight), min(downLeft, downRight)));
    float brightest = max(middle, max(max(upLeft, upRight), max(downLeft, downRight)));
    if (brightest - darkest < max(LeastContrast, brightest * ContrastShare)) {
        fragColor = vec4(centre, 1.0);
        return;
    }

    // Across the gradient of brightness, which is along the edge.
    vec2 along = vec2((downLeft + downRight) - (upLeft + upRight), (upLeft + downLeft) - (upRight + downRight));
    float steadiness = max((upLeft + upRight + downLeft + downRight) * 0.03125, 0.0078125);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + steadiness);
    along = clamp(along, -LongestReach, LongestReach) * pixel;

    vec3 close = 0.5 * (At(along * (-1.0 / 6.0)) + At(along * (1.0 / 6.0)));
    vec3 wide = 0.5 * close + 0.25 * (At(along * -0.5) + At(along * 0.5));
    // A wide blend that reaches past the edge into something else would smear it; the close one stays.
    float wideBrightness = Brightness(wide);
    fragColor = vec4(wideBrightness < darkest || wideBrightness > brightest ? close : wide, 1.0);
}
#endif
