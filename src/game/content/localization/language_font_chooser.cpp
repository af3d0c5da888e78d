/*
 * Swaps the fonts of labels from a hook that runs as each one starts. OnCreate installs the hook
 * whatever the language, and only on a Japanese system starts the routine that sets up the bundled
 * font. A label that starts before that font is loaded keeps its Latin one, since nothing here
 * goes back to it.
 */
#include "game/content/localization/language_font_chooser.h"

#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/localization/language.h"
#include "game/content/widgets/bundled_assets.h"
#include "game/core/app.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<LanguageFontChooser> registered;

void LanguageFontChooser::Describe(engine::Type<LanguageFontChooser>& type) {
    type.Field("oswaldRegular", &LanguageFontChooser::_oswaldRegular).Required();
    type.Field("oswaldLight", &LanguageFontChooser::_oswaldLight).Required();
    type.Field("oswaldBold", &LanguageFontChooser::_oswaldBold).Required();
    type.Field("japaneseFont", &LanguageFontChooser::_japaneseFont).Required();
}

void LanguageFontChooser::OnCreate() {
    // The hook is reached through the label class and can outlive this component, so it holds a
    // reference that it tests on each call.
    widgets::Label::GameHooks().started = [chooser = engine::Ref(this)](widgets::Label& label) {
        if (chooser) {
            chooser->SetFont(label);
        }
    };
    _isJapanese = LocalizationManager::SystemLanguage() == Language::Japanese;
    if (_isJapanese) {
        Start(SetupFont());
    }
}

engine::Routine LanguageFontChooser::SetupFont() {
    // Setup looks its bundle up in the manifest, so it has to wait for it.
    co_await engine::Until([] { return App::Bundles()->ManifestReady(); });
    _japaneseFont->Setup();
}

void LanguageFontChooser::SetFont(widgets::Label& label) const {
    if (!_isJapanese || !_japaneseFont->IsLoaded()) {
        return;
    }
    using widgets::FontStyle;
    const std::string latin = label.Font()->name;
    // The weight survives as a style: a label in the light font gets the Japanese one in Italic.
    for (const auto& [name, style] : {std::pair{_oswaldRegular, FontStyle::Normal},
                                      {_oswaldLight, FontStyle::Italic},
                                      {_oswaldBold, FontStyle::Bold}}) {
        if (name == latin) {
            label.SetFont(_japaneseFont->Font(), style);
        }
    }
}

}  // namespace quorrel
