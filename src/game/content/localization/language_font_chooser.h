#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

class BundledFont;

/// Gives labels a Japanese font in place of the three Latin ones, where the system language is Japanese. It sits on the
/// application root, and hears of every label that starts.
class LanguageFontChooser final : public engine::Component {
public:
    static void Describe(engine::Type<LanguageFontChooser>& type);

    /// Does nothing until the Japanese font is loaded.
    void SetFont(widgets::Label& label) const;

private:
    void OnCreate() override;
    engine::Routine SetupFont();

    // Names of the theme's fonts.
    std::string _oswaldRegular;
    std::string _oswaldLight;
    std::string _oswaldBold;
    engine::Ref<BundledFont> _japaneseFont;
    bool _isJapanese = false;
};

}  // namespace quorrel
