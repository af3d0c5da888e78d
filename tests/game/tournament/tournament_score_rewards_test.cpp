#include "../ui/menus_fixture.h"
#include "engine/base/json.h"
#include "engine/scene/type.h"
#include "game/tournament/menus/tournament_views.h"
#include "game/tournament/tournament_rewards.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

/// The score rewards' table of the tournament window, in English.
class TournamentScoreRewardsTest : public MenusFixture {
protected:
    void SetUp() override {
        // The table alone: the window's controller, which needs the menus around it, is left out.
        StartWith(R"({"template": "tournament/TournamentWindow", "active": true,
                      "components": {"Menu.TournamentController": null}})");
        widgets::Localization::SetLanguage("English");
    }

    static TournamentScoreReward Tier(const char* json) {
        return engine::FromJson<TournamentScoreReward>(engine::Json::Parse(json));
    }
};

TEST_F(TournamentScoreRewardsTest, ATierWithoutGemsShowsNoGemsLine) {
    auto& view = Find<Game::Tournament::TournamentRewardPerTierView>("TournamentWindow");
    view.Start(view.PopulateRewardsList({
        Tier(R"({"score": 500, "currency": {"softCurrency": 300, "energy": 1}})"),
        Tier(R"({"score": 16000, "currency": {"softCurrency": 7000, "hardCurrency": 60, "energy": 3}})"),
    }));
    RunSeconds(1);
    // The rows are made from the table's template, which stays hidden.
    std::vector<engine::Ref<Game::Tournament::TournamentRewardPerTierListItem>> rows;
    for (const auto& row :
         view.Owner().GetAllInChildren<Game::Tournament::TournamentRewardPerTierListItem>(engine::Inactive::Include)) {
        if (row->Owner().Name() != "TierRow") {
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), 2u);
    // The highest score comes first.
    const engine::SceneObject& top = rows[0]->Owner();
    const engine::SceneObject& last = rows[1]->Owner();
    EXPECT_EQ(top.FindDescendant("Score")->Get<widgets::Label>()->Text(), "16,000");
    EXPECT_TRUE(top.FindDescendant("Gems")->FindChild("Value")->ActiveSelf());
    EXPECT_EQ(top.FindDescendant("Gems")->FindChild("Value")->Get<widgets::Label>()->Text(), "60 gems");
    EXPECT_EQ(last.FindDescendant("Score")->Get<widgets::Label>()->Text(), "500");
    EXPECT_FALSE(last.FindDescendant("Gems")->FindChild("Value")->ActiveSelf());
    EXPECT_EQ(last.FindDescendant("Coins")->FindChild("Value")->Get<widgets::Label>()->Text(), "300");
}

}  // namespace
}  // namespace quorrel
