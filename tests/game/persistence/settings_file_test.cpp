#include "game/persistence/settings_file.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game_support/shopping_test.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class SettingsFileTest : public support::ShoppingTest {
protected:
    SettingsFileTest() { StartStore(); }

    static fs::path File() { return engine::Settings().File(); }

    /// Writing there fails as on a full disk, through the very calls that write the file.
    static void FillTheDisk() { fs::create_symlink("/dev/full", File().string() + ".tmp"); }
    static void EmptyTheDisk() { fs::remove(File().string() + ".tmp"); }

    /// The texts of the notice on screen, or nothing.
    static std::string Notice() {
        std::string texts;
        if (const engine::Ref<engine::SceneObject> notice = engine::Scenes::Find("/ProgressNotice")) {
            for (const engine::Ref<widgets::Label>& label : notice->GetAllInChildren<widgets::Label>()) {
                texts += label->Text() + "\n";
            }
        }
        return texts;
    }
};

TEST_F(SettingsFileTest, AFailedWriteIsToldOnceAndNeverReachesTheCaller) {
    FillTheDisk();
    // Some of the places that write the file: the arena's registration, the payment sheet and going to the background.
    Game::Multiplayer::MultiplayerPlayerData::SetRegistered();
    EXPECT_THAT(Notice(), HasSubstr(widgets::Localization::Get("SettingsFailedTitle")));
    EXPECT_THAT(Notice(), HasSubstr(widgets::Localization::Get("SaveFailedDiskFull")));
    EXPECT_THAT(Notice(), HasSubstr(File().string()));
    engine::Scenes::Find("/ProgressNotice")->SetActive(false);

    const int diamonds = App::User()->HardCurrency();
    Buy(support::Pack("Gems2"), StoreCurrency::Iap);
    RunFrames(2);
    PressOnSheet("Pay");
    FinishProcessing();
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + 20);
    StayAway(1);
    EXPECT_EQ(Notice(), "");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings cannot be written")));

    // What waited is written at the next write, once there is room.
    EmptyTheDisk();
    EXPECT_TRUE(SaveStoredSettings());
    EXPECT_THAT(engine::ReadFile(File()), HasSubstr(Game::Multiplayer::MultiplayerPlayerData::NextRegistrationDateKey));
}

}  // namespace
}  // namespace quorrel
