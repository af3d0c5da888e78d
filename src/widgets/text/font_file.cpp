/*
 * Registers `.ttf`, `.ttc` and `.otf` files below `fonts/` as assets, each read into a one-face
 * font without a bold typeface.
 */
#include "widgets/text/font_file.h"

#include "engine/scene/type.h"

namespace widgets {

const engine::Registered<FontFile> registered;

void FontFile::Describe(engine::Type<FontFile>& type) {
    type.Files("fonts", {".ttf", ".ttc", ".otf"});
}

void FontFile::Read(const engine::AssetFile& file) {
    const widgets::Font::Face face{.regular = std::make_shared<Typeface>(file.bytes, file.path)};
    _font = std::make_shared<widgets::Font>(Name(), std::vector{face});
}

}  // namespace widgets
