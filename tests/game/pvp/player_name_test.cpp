#include <gmock/gmock.h>

#include "engine/platform/device.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class PlayerNameTest : public support::GameTest {
protected:
    PlayerNameTest() { StartApp(); }
};

TEST_F(PlayerNameTest, WithoutOnlineRecordsShowsTheDeviceNameFiltered) {
    ASSERT_TRUE(App::PlayerNameInteractor());
    struct Case {
        std::string_view device, shown;
    };
    const Case cases[] = {
        {"Sniper Joe", "Sniper Joe"}, {"bullshit", "***"}, {"shithead", "shithead"}, {"I am a cat", "I am a cat"}};
    for (const auto& [device, shown] : cases) {
        engine::Device().name = device;
        EXPECT_EQ(App::User()->PlayerName(), shown) << device;
    }
    engine::Device().name.clear();
    EXPECT_THAT(App::User()->PlayerName(), MatchesRegex(".*[0-9]+.*"));
}

TEST_F(PlayerNameTest, RenamingTellsTheGame) {
    std::vector<std::string> told;
    const engine::ListenerId listener = App::OnNameChanged.Add([&](const std::string& name) { told.push_back(name); });
    App::User()->SetPlayerName("Marksman");
    App::OnNameChanged.Remove(listener);
    EXPECT_THAT(told, ElementsAre("Marksman"));
}

}  // namespace
}  // namespace quorrel
