/*
 * Drives the menus' dialogs in a scene loaded from window templates and checks the texts,
 * visibility, results and callbacks a player would meet. The fixtures load the templates they need
 * and write a small text table of their own, so the keys in the tests refer to that table. A test
 * takes a dialog from the scene, gives it text or shows it, lets time or transitions pass, and
 * then reads the labels. Several tests reuse one dialog for successive cases, so what an earlier
 * step left on it matters to the later ones.
 */
#include "game/ui/dialogs/dialogs.h"

#include <gmock/gmock.h>

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/ui/dialogs/rewards_popup.h"
#include "game/ui/dialogs/window_message.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "menus_fixture.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Result = Menu::ButtonDialogPopup::ResultType;
using testing::ElementsAre;

class DialogsTest : public MenusFixture {
protected:
    DialogsTest() {
        // Bars divide a text into parts, and the number of parts decides which labels are filled.
        // Both columns hold the same words, so the expected texts do not depend on which of the
        // two languages is in use.
        WriteContent("text/test.json", R"({"columns": ["ChineseSoft", "English"], "texts": {
            "Four": ["T{0}|yes|no|body {0}", "T{0}|yes|no|body {0}"], "Three": ["T|fine|body", "T|fine|body"],
            "Two": ["T|body", "T|body"], "One": ["all", "all"]}})");
        StartWith(R"({"template": "windows/ButtonDialog"}, {"template": "windows/NoBossDialog"},
                     {"template": "windows/RankRewardsPopup"}, {"template": "menus/GiftConfirmationPopup"},
                     {"template": "windows/WindowMessage"})");
    }

    // Reads the dialog as title, confirm label, cancel label and body, with "-" for a hidden
    // cancel button. It asks for the button's own active flag, because the splitting test reads
    // the dialog without ever showing it.
    static std::vector<std::string> Question() {
        return {TextOf("Title"), TextOf("Ok/Label"), Named("Cancel").ActiveSelf() ? TextOf("Cancel/Label") : "-",
                TextOf("Text")};
    }
};

TEST_F(DialogsTest, AQuestionsTextIsSplitIntoTitleButtonsAndBody) {
    auto& dialog = Find<Menu::ButtonDialogPopup>("ButtonDialog");
    // The argument fills the placeholder in the title and in the body alike, giving "T7" and "body
    // 7".
    dialog.SetInfo("Four", true, 7);
    EXPECT_THAT(Question(), ElementsAre("T7", "yes", "no", "body 7"));
    // Here only the body is formatted and the title keeps its "{0}". The bar inside the argument
    // stays in the body instead of starting a further part.
    dialog.SetInfoFormat("Four", "a|b");
    EXPECT_THAT(Question(), ElementsAre("T{0}", "yes", "no", "body a|b"));
    // Three parts name one button, so the cancel button that the four-part text brought out has to
    // go again.
    dialog.SetInfo("Three", true);
    EXPECT_THAT(Question(), ElementsAre("T", "fine", "-", "body"));
    // With two keys, each text is taken whole: "T|body" is not split. Neither names a button, so
    // "fine" remains from the call before.
    dialog.SetInfo("One", "Two");
    EXPECT_THAT(Question(), ElementsAre("all", "fine", "-", "T|body"));
}

/// The one-button message on its own.
class MessageDialogTest : public MenusFixture {
protected:
    MessageDialogTest() {
        WriteContent("text/test.json", R"({"columns": ["ChineseSoft", "English"], "texts": {
            "Down": ["Down|Come back later", "Down|Come back later"], "Next": ["Next|The next job", "Next|The next job"]}})");
        StartWith(R"({"template": "windows/Dialog"})");
    }

    static std::vector<std::string> Message() { return {TextOf("Title"), TextOf("Text")}; }
};

TEST_F(MessageDialogTest, AMessageGivenWhileAnotherIsOnViewWaitsUntilThatOneIsClosed) {
    auto& dialog = Find<Menu::DialogPopup>("Dialog");
    dialog.SetInfo("Down", true);
    dialog.Show();
    FinishTransitions();
    // Given twice while "Down" is on view, this message must neither replace it, even after five
    // seconds, nor be queued twice. The first close brings it up and the second leaves nothing to
    // show.
    dialog.SetInfo("Next", true);
    dialog.Show();
    dialog.SetInfo("Next", true);
    dialog.Show();
    RunSeconds(5);
    EXPECT_THAT(Message(), ElementsAre("Down", "Come back later"));
    dialog.OnClose();
    FinishTransitions();
    EXPECT_TRUE(Shows("Dialog"));
    EXPECT_THAT(Message(), ElementsAre("Next", "The next job"));
    dialog.OnClose();
    FinishTransitions();
    EXPECT_FALSE(Shows("Dialog")) << "the same message given twice shows once";
    // Closed, it takes a new message at once.
    dialog.SetInfo("Down", true);
    // No Show and no frame comes between, so the labels must have changed by the time SetInfo
    // returns.
    EXPECT_THAT(Message(), ElementsAre("Down", "Come back later"));
}

TEST_F(DialogsTest, AQuestionKeepsItsAnswerAndTheBackKeyGivesNone) {
    auto& dialog = Find<Menu::ButtonDialogPopup>("ButtonDialog");
    int confirmed = 0;
    dialog.Confirm.Add([&] { ++confirmed; });
    dialog.Show();
    Click("Ok");
    EXPECT_FALSE(Shows("ButtonDialog"));
    EXPECT_EQ(dialog.Result(), Result::Confirm);
    // Showing the dialog again must drop the earlier Confirm: the back key then leaves None, and
    // the count of confirmations stays at 1.
    dialog.Show();
    PressBack();
    FinishTransitions();
    EXPECT_FALSE(Shows("ButtonDialog"));
    EXPECT_EQ(dialog.Result(), Result::None);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DialogsTest, TheViewTimerRunsOnRealTimeEvenForATextSetWhileOpen) {
    // With game time stopped, a timer on scaled time would never run out and the last click could
    // not close the dialog.
    engine::Time::SetScale(0);
    auto& dialog = Find<Menu::NoBossDialogPopup>("NoBossDialog");
    dialog.Show();
    RunSeconds(2);
    dialog.SetInfo("Two", true);
    // Straight after the new text, neither the button nor the back key may close the dialog. The
    // same click does so 1.2 seconds later.
    Click("NoBossDialog/Ok");
    PressBack();
    RunSeconds(1.2);
    ASSERT_TRUE(Shows("NoBossDialog"));
    Click("NoBossDialog/Ok");
    FinishTransitions();
    EXPECT_FALSE(Shows("NoBossDialog"));
}

TEST_F(DialogsTest, ARewardIsCollectedOnce) {
    int collected = 0;
    Find<Menu::RankRewardsPopup>("RankRewardsPopup").Show(5, 1000, 2, [&] { ++collected; });
    Click("Collect");
    // This click does not wait for the popup to leave, and the callback must still have run just
    // once.
    Click("Collect");
    EXPECT_EQ(collected, 1);
}

TEST_F(DialogsTest, AGiftShowsItsIconAndCountsOnlySmallAmounts) {
    auto& gift = Find<Menu::GiftConfirmationPopup>("GiftConfirmationPopup");
    gift.Show(*App::User()->HardCurrencyData(), "One", "", 150);
    EXPECT_EQ(TextOf("GiftConfirmationPopup/Text"), widgets::Localization::Format("VideoCurrencyContents", 150));
    EXPECT_TRUE(Shows("Gift/Gems"));
    EXPECT_FALSE(Shows("Gift/Coins") || Shows("Count"));
    // The popup is reused without being closed, so each Show must also undo the previous gift's
    // picture and count. 150 gems come without a count, one coin with it, and two powerups read "x
    // 2".
    gift.Show(*App::User()->SoftCurrencyData(), "One", "", 1);
    EXPECT_EQ(TextOf("GiftConfirmationPopup/Text"), widgets::Localization::Format("VideoCurrencySoft", 1));
    EXPECT_TRUE(Shows("Count"));
    EXPECT_FALSE(Shows("GiftConfirmationPopup/Description"));

    const auto slowMo = Player::Powerup::PowerupData::GetDataFromEnum(Player::Powerup::Powerups::SlowMo);
    gift.Show(*slowMo, "One", "PowerupSlowMoOn", 2);
    EXPECT_TRUE(Shows("Gift/SlowMo"));
    EXPECT_FALSE(Shows("Gift/Coins"));
    EXPECT_EQ(TextOf("GiftConfirmationPopup/Description"), slowMo->Description());
    EXPECT_EQ(TextOf("Count"), "x 2");
}

TEST_F(DialogsTest, AWindowMessageLastsOnlyWhileItsWindowIsOpen) {
    auto& message = Find<Menu::UIWindowMessage>("WindowMessage");
    auto& window = Find<Menu::Window>("ButtonDialog");
    // The window is still closed, so the message is refused. Once the window is open the same call
    // works, and the message takes on the size of the frame it covers.
    message.Show("Empty", Named("Frame"), window);
    EXPECT_FALSE(message.IsShowing());
    window.Show();
    FinishTransitions();
    message.Show("Empty", Named("Frame"), window);
    EXPECT_EQ(Find<widgets::Widget>("WindowMessage").Size(), Find<widgets::Widget>("Frame").Size());
    window.Dismiss();
    // Checked without waiting for the window's transition: the message ends with the dismissal
    // itself.
    EXPECT_FALSE(message.IsShowing());
}

}  // namespace
}  // namespace quorrel
