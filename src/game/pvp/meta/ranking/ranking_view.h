#pragma once

#include <vector>

#include "game/pvp/meta/ranking/multiplayer_ranking_behavior.h"
#include "game/pvp/meta/ranking/reward_list_items.h"

namespace widgets {
class CenterOnChild;
}

namespace quorrel {

class IRankingInfo;
class MultiplayerRankView;
class MultiplayerRewardListItem;
class RankingReward;
class WeaponData;

namespace Game::Multiplayer {
class MultiplayerRankController;
}

namespace Menu {
class MultiplayerArenaInteractor;
}

/// The arena's ranking: each reward tier, followed by the ranked rows that fall into it, in the order the ranking
/// gave them. The player's row is highlighted and pinned as the list scrolls; a player without a rank gets a row at
/// the end. Scores under the first three tiers show only to a player among the top thirteen.
class RankingView : public MultiplayerRankingBehavior {
public:
    static void Describe(engine::Type<RankingView>& type);

    /// Whether the last fill made a reward row.
    virtual bool IsFilled() const { return !_listItems.empty(); }
    /// Fills the list over a few frames, sliding the reward rows in. An empty entry among the rows is a gap between
    /// ranks that do not follow each other; rows with a rank below 0 are left out.
    engine::Routine PopulateRewardsList(std::vector<engine::Ref<RankingReward>> rewards,
                                        std::vector<const IRankingInfo*> rows, const IRankingInfo& player, bool isClan);
    /// Empties the list and takes the loading row away.
    engine::Routine ResetList();
    void AddRankItem(const IRankingInfo& data, bool isPlayer, bool showScore);

    /// The ranking controller whose tiers the list marks; the arena menu gives it when it is created.
    void InjectController(Game::Multiplayer::MultiplayerRankController* controller);

protected:
    void OnCreate() override;
    engine::Routine SlideIn(std::vector<engine::Ref<MultiplayerRewardListItem>> rows);

    std::vector<engine::Ref<MultiplayerRewardListItem>> _listItems;
    engine::Ref<widgets::CenterOnChild> _centerOnChild;
    engine::Ref<Game::Multiplayer::MultiplayerRankController> _controller;
};

/// A reward tier of the arena's ranking, marked when it is the player's tier or the next one to reach.
class MultiplayerRewardListItem : public RankingRewardListItem {
public:
    static void Describe(engine::Type<MultiplayerRewardListItem>& type);

    using RankingRewardListItem::SetRewardData;
    /// The marks show only while points are still missing to the next tier.
    void SetRewardData(const RankingReward& reward, bool isCurrentTier, bool isNextTier, int pointsToNextTier);
    /// The row's button: shows its rifle in the arsenal.
    void OpenArsenal();

private:
    engine::Ref<MultiplayerRankView> _view;
};

/// The arena's players' or clans' ranking with its reward tiers.
class MultiplayerRankView : public RankingView {
public:
    static void Describe(engine::Type<MultiplayerRankView>& type);

    /// The arena menu fills the list anew each time the ranking shows.
    bool IsFilled() const override { return false; }
    /// Fills the pinned copy of the player's row.
    void SetPlayerData(const IRankingInfo& player);
    /// Asks the arena screen to show a reward's rifle in the arsenal.
    void OpenArsenal(WeaponData* weapon);

private:
    void OnStart() override;

    engine::Ref<Menu::MultiplayerArenaInteractor> _interactor;
};

}  // namespace quorrel
