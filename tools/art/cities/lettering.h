#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "art/kit/image.h"

struct stbtt_fontinfo;

namespace art::cities {

/// A font for signs and captions in plain ASCII. A file that is missing or no font is an `engine::Error`.
class Lettering {
public:
    explicit Lettering(const std::filesystem::path& font);
    ~Lettering();

    /// Centres one line in a box of pixels, as large as fits. The ink's alpha replaces the picture's.
    void Write(Image& image, std::string_view text, const engine::Rect& box, const Color& ink) const;

private:
    std::string _bytes;
    std::unique_ptr<stbtt_fontinfo> _font;
};

}  // namespace art::cities
