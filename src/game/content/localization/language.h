#pragma once

#include <string>
#include <string_view>

namespace quorrel {

enum class Language {
    Arabic = 1,
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Turkish = 37,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

/// The edition decides the language, whatever the device's is.
namespace LocalizationManager {

Language SystemLanguage();
/// The column of the text tables: "ChineseSoft", unless a developer has asked for another.
std::string MainLanguage();
void ApplyMainLanguage();

}  // namespace LocalizationManager

/// The classes of characters that text layout tells apart.
namespace LocalizationHelper {

/// 2 for Arabic, 1 for all else above U+2FFF, otherwise 0.
int GetCharRegion(char32_t unit);
bool isArabic(char32_t unit);
bool IsRTL(std::string_view text);
float GetLanguageFontMultiplier(std::string_view text);

}  // namespace LocalizationHelper

/// The device's own language.
namespace ModulesVantor::LocalePlugin::LocalePlugin {

/// "error" if the device does not answer.
std::string VantorLocalePluginGetLocale();
inline std::string Locale() {
    return VantorLocalePluginGetLocale();
}
/// The language that the platform reports, made more exact by the locale.
Language GetSystemLanguage(Language reported);
Language GetChineseLanguage();

}  // namespace ModulesVantor::LocalePlugin::LocalePlugin
}  // namespace quorrel
