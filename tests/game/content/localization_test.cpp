/*
 * Checks how texts, fonts and sounds follow the language: right-to-left shaping as plain string
 * functions, the rest within a game fixture. The language comes from the edition, from the
 * localization widget or from a faked Java locale, depending on the test.
 */
#include "widgets/localization.h"

#include "engine/assets/assets.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/content/localization/language.h"
#include "game/content/localization/localization_support.h"
#include "game/content/localization/sound_localization.h"
#include "game/content/widgets/bundled_assets.h"
#include "game/core/edition.h"
#include "game_support/game_test.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using Localisation = support::GameTest;

TEST(RightToLeft, TagsAndSeparatorsKeepTheirPlaces) {
    // The apostrophe marks each piece handed to the shaper, so the result shows both how the text
    // was cut and where the pieces went.
    const auto mark = [](std::string_view chunk) { return std::string(chunk) + "'"; };
    // X, Y and Z swap places around the colour tag and the placeholder, which stay in order. In
    // the next line the separators confine each piece, so nothing swaps.
    EXPECT_EQ(LocalizationSupport::ProcessWithSpecialCharacters("X[ff0000]Y{0}Z", mark), "Z'[ff0000]Y'{0}X'");
    EXPECT_EQ(LocalizationSupport::ProcessWithSpecialCharacters("a\rb|c\nd", mark), "a'\rb'|c'\nd'");
}

TEST(RightToLeft, OnlyArabicIsShaped) {
    const std::string peace = "\u0633\u064E\u0644\u0627\u0645";
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(peace, "ChineseSoft"), peace);
    // The vowel mark disappears, lam and alef merge into one glyph, and the letters are reversed.
    // The digits still read 12, and the bar stays last.
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(peace + " 12|", "Arabic"), "12 \uFEE1\uFEFC\uFEB3|");
}

TEST_F(Localisation, AJapaneseSystemSwapsTheFontOnceItHasLoaded) {
    Edition::Current().systemLanguage = "Japanese";
    StartApp();
    // The label is spawned only after this wait, because the font is replaced once its bundle has
    // loaded.
    ASSERT_TRUE(WaitUntil([] { return engine::Assets::Load<BundledFont>("JapaneseFont")->IsLoaded(); }));
    const auto root = Spawn(
        R"({"template": "ui/Root", "children": [{"components": {"Label": {"text": "こんにちは", "style": "strong"}}}]})");
    RunFrames();
    EXPECT_EQ(root->GetInChildren<widgets::Label>()->Font()->name, "wqy-microhei");
}

TEST_F(Localisation, ASoundFollowsTheLanguageOfTheTexts) {
    const auto sounds = engine::FromJson<AssetLocalization::SoundLocalization>(engine::Json::Parse(
        R"({"soundInfos": [{"language": "French"}, {"language": "English", "audioClipInfo": {"volume": 0.25}}]})"));
    const Framework::AudioClipInfo usual;
    widgets::Localization::SetLanguage("ChineseSoft");
    // Compares addresses: without an entry for the language, the very object passed in comes back.
    EXPECT_EQ(&sounds.GetLocalizedSound(usual), &usual);
    widgets::Localization::SetLanguage("English");
    EXPECT_EQ(sounds.GetLocalizedSound(usual).Volume(), 0.25f);
}

TEST_F(Localisation, TheLocaleRefinesTheSystemLanguage) {
    using namespace ModulesVantor::LocalePlugin::LocalePlugin;
    engine::JavaObject locale = engine::Java::DefineClass("java.util.Locale");
    EXPECT_EQ(Locale(), "error");
    // Answers with the faked class itself, so getLanguage on the default locale reaches the answer
    // set below.
    locale.Answer("getDefault", [](const engine::JavaArguments&) { return engine::Java::Class("java.util.Locale"); });
    locale.Answer("getLanguage", [](const engine::JavaArguments&) { return "zh-Hant-TW"; });
    EXPECT_EQ(GetSystemLanguage(Language::Chinese), Language::ChineseTraditional);
    // The same locale leaves Unknown alone; it only refines Chinese.
    EXPECT_EQ(GetSystemLanguage(Language::Unknown), Language::Unknown);
}

}  // namespace
}  // namespace quorrel
