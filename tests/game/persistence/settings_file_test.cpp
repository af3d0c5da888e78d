#include "game/persistence/settings_file.h"

#include <functional>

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

    /// The next write there fails as on a full disk, through the very calls that write the file.
    static void FillTheDisk() {
        const fs::path temporary = File().string() + ".tmp";
        fs::remove(temporary);
        fs::create_symlink("/dev/full", temporary);
    }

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
    const int diamonds = App::User()->HardCurrency();
    // Some of the places that write the file: the arena's registration, the payment sheet and going to the background.
    const std::function<void()> writers[] = {
        [] { Game::Multiplayer::MultiplayerPlayerData::SetRegistered(); },
        [this] {
            Buy(support::Pack("Gems2"), StoreCurrency::Iap);
            RunFrames(2);
            PressOnSheet("Pay");
            FinishProcessing();
        },
        [this] { StayAway(1); },
    };
    for (const std::function<void()>& write : writers) {
        engine::Settings().SetInt("changed", engine::Settings().GetInt("changed") + 1);
        FillTheDisk();
        write();
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings cannot be written")));
        if (&write == &writers[0]) {
            EXPECT_THAT(Notice(), HasSubstr(widgets::Localization::Get("SettingsFailedTitle")));
            EXPECT_THAT(Notice(), HasSubstr(widgets::Localization::Get("SaveFailedDiskFull")));
            EXPECT_THAT(Notice(), HasSubstr(File().string()));
            engine::Scenes::Find("/ProgressNotice")->SetActive(false);
        } else {
            EXPECT_EQ(Notice(), "");
        }
    }
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + 20);

    // What waited is written at the next write, once there is room.
    fs::remove(File().string() + ".tmp");
    EXPECT_TRUE(SaveStoredSettings());
    EXPECT_THAT(engine::ReadFile(File()), HasSubstr(Game::Multiplayer::MultiplayerPlayerData::NextRegistrationDateKey));
}

}  // namespace
}  // namespace quorrel
