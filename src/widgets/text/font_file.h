#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "widgets/text/font.h"

namespace widgets {

/// A file below `fonts/` as an asset, for a font that is not the theme's. One that is no scalable font is refused.
class FontFile final : public engine::Asset {
public:
    static void Describe(engine::Type<FontFile>& type);

    /// A font of this one typeface.
    const std::shared_ptr<const widgets::Font>& Font() const { return _font; }

private:
    void Read(const engine::AssetFile& file) override;

    std::shared_ptr<const widgets::Font> _font;
};

}  // namespace widgets
