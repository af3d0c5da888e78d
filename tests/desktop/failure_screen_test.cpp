/*
 * Breaks one content file after another, starts the game again each time, and checks that the
 * failure is recorded, logged and shown on screen with the file's name. The game must then keep
 * running until the player presses the leave button, which asks it to quit.
 */
#include "desktop/failure_screen.h"

#include <gmock/gmock.h>

#include "desktop/host.h"
#include "game_support/game_test.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using testing::Contains;
using testing::HasSubstr;

class FailureScreenTest : public support::GameTest {};

TEST_F(FailureScreenTest, ContentThatDoesNotLoadIsShownInTheWindowAndEndsTheGame) {
    // Each file stays broken for the cases after it, and the later one is read first.
    const std::pair<const char*, const char*> cases[] = {
        {"scenes/MenusUI.json", "{\"objects\": [{\"components\": {\"NoSuchThing\": {}}}]}"},
        {"data/items/Energy.json", "{\"type\": "},
    };
    for (const auto& [file, broken] : cases) {
        WriteContent(file, broken);
        Reboot();
        desktop::FailureScreen screen(desktop::StartGame());
        // The screen is updated on each turn until a failure is recorded. The assertion ends the
        // test if none comes, since the checks below need one.
        ASSERT_TRUE(RunUntil([&] {
            screen.Update(*runtime);
            return !runtime->Failure().empty();
        })) << file;
        EXPECT_THAT(runtime->Failure(), HasSubstr(file));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The game cannot go on: "))) << file;

        RunFrames();
        screen.Update(*runtime);
        const engine::Ref<engine::SceneObject> shown = engine::Scenes::Find("/Failure");
        ASSERT_TRUE(shown) << file;
        std::string texts;
        // The title and the file may stand in different labels, so the texts are joined before the
        // search.
        for (const engine::Ref<widgets::Label>& label : shown->GetAllInChildren<widgets::Label>()) {
            texts += label->Text() + "\n";
        }
        EXPECT_THAT(texts, HasSubstr(widgets::Localization::Get("FailureTitle")));
        EXPECT_THAT(texts, HasSubstr(file));
        // Showing the failure must not quit by itself; only the click below may.
        EXPECT_FALSE(runtime->QuitRequested());
        engine::Scenes::Find("Buttons/Leave")->Get<widgets::Button>()->Click();
        EXPECT_TRUE(runtime->QuitRequested());
        // Drops what was logged since the check above, so that it does not reach the next case.
        TakeErrors();
    }
}

}  // namespace
}  // namespace quorrel
