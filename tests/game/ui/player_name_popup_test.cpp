/*
 * Submits names to the rename popup and checks which are refused, how accepted ones are cleaned,
 * and how long the next rename has to wait. The fixture starts the game, opens the popup and
 * records in told each name announced through App::OnNameChanged, so an empty list means that
 * nothing was accepted. Confirm stands in for the player typing and confirming. The helpers look
 * the popup up on each call, which keeps them valid after a relaunch.
 */
#include "game/ui/profile/player_name_popup.h"

#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/names/shown_names.h"
#include "game/ui/profile/player_name_controller.h"
#include "game_support/game_test.h"
#include "widgets/controls/text_input.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Menu::PlayerNameController;
using testing::ElementsAre;
using testing::HasSubstr;

class PlayerNamePopupTest : public support::GameTest {
protected:
    PlayerNamePopupTest() {
        StartGame();
        // Subscribed after StartGame and before the popup is shown, so that no rename made by a
        // test goes unrecorded.
        listener = App::OnNameChanged.Add([this](const std::string& name) { told.push_back(name); });
        controller().ShowView("");
        RunFrames(2);
    }

    // The listener captures this fixture, and the event would go on calling it after the fixture
    // is gone unless it is removed here.
    ~PlayerNamePopupTest() override { App::OnNameChanged.Remove(listener); }

    static engine::SceneObject& Popup() {
        // An accepted name closes the popup, so inactive objects have to be included or the next
        // lookup would fail.
        return engine::Scenes::Find<PlayerNameController>(engine::Inactive::Include)->Owner();
    }
    static PlayerNameController& controller() { return *Popup().Get<PlayerNameController>(); }
    static widgets::TextInput& Input() { return *Popup().GetInChildren<widgets::TextInput>(); }
    static std::string Warning() {
        const auto warning = Popup().FindDescendant("Warning");
        // A hidden warning may still hold its former text. Returning an empty string for it lets a
        // test read what the player sees.
        return warning->ActiveSelf() ? warning->Get<widgets::Label>()->Text() : std::string();
    }

    void Confirm(const std::string& name) {
        // The field and the controller get the same raw text, untrimmed, so that all the cleaning
        // is left to the controller.
        Input().SetValue(name);
        controller().RegisterPlayerName(name);
        RunFrames(2);
    }

    std::vector<std::string> told;
    engine::ListenerId listener{};
};

TEST_F(PlayerNamePopupTest, RefusesNamesShorterThanTheMinimumAndMasksListedWords) {
    // Its bounds are those that a name read back from the save, or judged by the services, must meet.
    EXPECT_EQ(Input().CharacterLimit(), PlayerNameRoom);
    // Length counts after trimming: " a " has three characters but only one that matters, and five
    // spaces come to nothing.
    for (const std::string name : {"ab", "", "     ", " a "}) {
        Confirm(name);
        EXPECT_THAT(Warning(), HasSubstr(std::to_string(PlayerNameMinLength))) << "'" << name << "'";
    }
    EXPECT_TRUE(told.empty());
    Confirm("  bullshit ");
    // The spaces around the word are gone, and the mask is three stars whatever the word's length.
    // The refused names before it have left no trace in the list.
    EXPECT_THAT(told, ElementsAre("***"));
}

// Characters that show nothing make no name, wherever they stand; one that would turn the name round is dropped, so
// that it reads as typed and never as another player's.
TEST_F(PlayerNamePopupTest, ANameOfCharactersThatShowNothingIsRefusedAndNoneTurnsANameRound) {
    // Each entry has fewer than three visible characters, though it has at least three code
    // points. "a" and "b" with two zero-width spaces between them count as 2, and the Hangul
    // filler U+3164 shows nothing although Unicode classes it as a letter.
    for (const std::string name : {"\u200B\u200B\u200B\u2060\u00AD\u034F", "a\u200B\u200Bb", "\u3164\u3164\u3164",
                                   "\u202E\u202D\u2067\u2069", "\x01\u0085\u200E\u200F"}) {
        Confirm(name);
        EXPECT_THAT(Warning(), HasSubstr("3")) << testing::PrintToString(name);
    }
    EXPECT_TRUE(told.empty());
    // The leading override would display the rest from right to left, as "mallory". Dropping it
    // together with the zero-width space and the isolate leaves the letters in the order they were
    // typed.
    Confirm("\u202Eyrol\u200Blam\u2066");
    EXPECT_THAT(told, ElementsAre("yrollam"));
}

TEST_F(PlayerNamePopupTest, WaitsAMinuteBetweenRenamesAndRemembersItAcrossLaunches) {
    Confirm("Marksman");
    EXPECT_THAT(told, ElementsAre("Marksman"));
    RunSeconds(1);
    EXPECT_FALSE(Popup().ActiveSelf());
    EXPECT_FALSE(engine::Settings().GetString(PlayerNameController::NEXT_CHANGE_DATE_KEY).empty());

    controller().ShowView("");
    // With the second above, 31 of the 60 seconds have passed, so "Deadeye" is turned down and the
    // list keeps its single name.
    RunSeconds(30);
    EXPECT_FALSE(controller().CanChangeName());
    Confirm("Deadeye");
    EXPECT_THAT(told, ElementsAre("Marksman"));

    // The wait survives because its end is kept in the settings. The 31 seconds after the launch
    // bring the total to at least 62, past the minute.
    Relaunch();
    EXPECT_FALSE(controller().CanChangeName());
    RunSeconds(31);
    EXPECT_TRUE(controller().CanChangeName());
    controller().SetNextNameChangeDate(std::nullopt);
    // Clearing the date stores an empty string, which stands for no wait.
    EXPECT_EQ(engine::Settings().GetString(PlayerNameController::NEXT_CHANGE_DATE_KEY), "");
}

TEST_F(PlayerNamePopupTest, TheWaitBetweenRenamesReadsAsAMinuteInEitherLanguage) {
    const auto warning = [] { return Popup().FindDescendant("NameChangeWarning")->Get<widgets::Label>()->Text(); };
    for (const auto& [language, text] :
         {std::pair{"ChineseSoft", "改名后需等待 1 分钟才能再次更改。"},
          std::pair{"English", "After a change, you must wait 1 min before changing it again."}}) {
        widgets::Localization::SetLanguage(language);
        // Turning the controller off and on makes it write the warning again in the new language;
        // the text on the label was made for the previous one.
        controller().SetEnabled(false);
        controller().SetEnabled(true);
        EXPECT_EQ(warning(), text);
    }
}

}  // namespace
}  // namespace quorrel
