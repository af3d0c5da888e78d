/*
 * Answers language questions from three sources: the edition settings choose the text language,
 * the widgets library classifies characters, and Java's default Locale refines the language that
 * the platform reports. Only the values Unknown and Chinese are ever refined; others pass through
 * unchanged.
 */
#include "game/content/localization/language.h"

#include "engine/base/enums.h"
#include "engine/platform/java_bridge.h"
#include "game/core/edition.h"
#include "widgets/localization.h"
#include "widgets/text/characters.h"

namespace quorrel {

namespace LocalizationManager {

Language SystemLanguage() {
    // A name that is not in the enumeration becomes Unknown and not an error.
    return engine::ParseEnum<Language>(Edition::Current().systemLanguage).value_or(Language::Unknown);
}

std::string MainLanguage() {
    return Edition::Current().language;
}

void ApplyMainLanguage() {
    widgets::Localization::SetLanguage(MainLanguage());
}

}  // namespace LocalizationManager

namespace LocalizationHelper {

int GetCharRegion(char32_t unit) {
    return static_cast<int>(widgets::Characters::RegionOf(unit));
}

bool isArabic(char32_t unit) {
    return widgets::Characters::IsArabic(unit);
}

bool IsRTL(std::string_view text) {
    return widgets::Characters::HasArabic(text);
}

float GetLanguageFontMultiplier(std::string_view text) {
    return widgets::Characters::FontMultiplier(text);
}

}  // namespace LocalizationHelper

namespace ModulesVantor::LocalePlugin::LocalePlugin {
namespace {

// Matches with regard to case and asks Java anew at each call. After a failed call the text is
// "error", which contains none of the pieces looked for, so a failure matches nothing.
bool LocaleContains(std::string_view text) {
    return Locale().find(text) != std::string::npos;
}

}  // namespace

std::string VantorLocalePluginGetLocale() {
    try {
        return engine::Java::Class("java.util.Locale").Call("getDefault").AsObject().Call("getLanguage").AsText();
    } catch (const std::exception&) {
        return "error";
    }
}

Language GetSystemLanguage(Language reported) {
    if (reported == Language::Unknown && LocaleContains("ar")) {
        return Language::Arabic;
    }
    return reported == Language::Chinese ? GetChineseLanguage() : reported;
}

// Stays with plain Chinese when the locale names neither script.
Language GetChineseLanguage() {
    if (LocaleContains("Hans")) {
        return Language::ChineseSimplified;
    }
    return LocaleContains("Hant") ? Language::ChineseTraditional : Language::Chinese;
}

}  // namespace ModulesVantor::LocalePlugin::LocalePlugin
}  // namespace quorrel
