/*
 * Draws a line of text into an image with stb_truetype. The constructor loads the font once, and
 * `Write` then measures the text in font units, picks one scale for the line and blends the
 * letters in one by one. The font info points into `_bytes` without copying them, so the bytes
 * must stay put for as long as it is used.
 */
#include "art/cities/lettering.h"

#include <algorithm>
#include <vector>

#include <stb/stb_truetype.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace art::cities {

Lettering::Lettering(const std::filesystem::path& font)
    : _bytes(engine::ReadFile(font)), _font(std::make_unique<stbtt_fontinfo>()) {
    if (!stbtt_InitFont(_font.get(), reinterpret_cast<const unsigned char*>(_bytes.data()), 0)) {
        throw engine::Error("{} is not a font", font.string());
    }
}

// Defaulted here because the header has only a forward declaration of `stbtt_fontinfo`, and
// `unique_ptr` needs the whole type to delete it.
Lettering::~Lettering() = default;

void Lettering::Write(Image& image, std::string_view text, const engine::Rect& box, const Color& ink) const {
    int capHeight = 0;
    stbtt_GetCodepointBox(_font.get(), 'H', nullptr, nullptr, nullptr, &capHeight);
    const auto advanceOf = [&](char letter) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(_font.get(), letter, &advance, nullptr);
        // A sixteenth of the capital height is added after each letter as extra spacing. Measuring
        // and drawing share this function, so that the line stays centred.
        return static_cast<float>(advance + capHeight / 16);
    };
    float width = 0.0f;
    for (const char letter : text) {
        width += advanceOf(letter);
    }
    // With capitals 1400 units high and a text of 14000, a box of 100 by 20 gives min(0.0143,
    // 0.0071), so the width decides.
    const float scale = std::min(box.height / static_cast<float>(capHeight), box.width / width);
    // The pen is on the baseline at the left. Image y runs down, so half the capital height is
    // added.
    Vector2 pen = box.Center() + Vector2(-width, capHeight) * scale / 2.0f;
    for (const char letter : text) {
        glm::ivec2 min;
        glm::ivec2 max;
        stbtt_GetCodepointBitmapBox(_font.get(), letter, scale, scale, &min.x, &min.y, &max.x, &max.y);
        const glm::ivec2 size = max - min;
        std::vector<unsigned char> coverage(size.x * size.y);
        stbtt_MakeCodepointBitmap(_font.get(), coverage.data(), size.x, size.y, size.x, scale, scale, letter);
        // A space has no pixels, so this loop does not run and nothing is divided by a width of 0.
        for (int i = 0; i < std::ssize(coverage); ++i) {
            const glm::ivec2 at = glm::ivec2(glm::round(pen)) + min + glm::ivec2(i % size.x, i / size.x);
            if (at.x >= 0 && at.y >= 0 && at.x < image.Width() && at.y < image.Height()) {
                image.At(at.x, at.y) = Lerp(image.At(at.x, at.y), ink, static_cast<float>(coverage[i]) / 255.0f);
            }
        }
        pen.x += advanceOf(letter) * scale;
    }
}

}  // namespace art::cities
