#pragma once

#include <string>
#include <vector>

#include "game/clans/clan_emblem.h"
#include "game/pvp/meta/ranking/multiplayer_ranking_behavior.h"
#include "game/pvp/meta/ranking/rank_list_items.h"
#include "game/pvp/meta/ranking/reward_list_items.h"

namespace widgets {
class CenterOnChild;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel {
class IRankingInfo;
class TournamentReward;
class WeaponData;
namespace Menu {
class TournamentController;
}
}  // namespace quorrel

namespace quorrel::Game::Tournament {

class TournamentRankData;
class TournamentRewardPerRankListItem;

/// A tier badge: tier 1 is the best and shows every bar, each a little darker; from the last tier on two bars show.
void PaintTierBadge(const std::vector<engine::Ref<widgets::Sprite>>& bars, int tier);

/// The week's ranking on the ranking list: each rank reward tier, best first, with the rows that earn it below, a gap
/// where the top and the player's neighbours do not meet, and the player's own row last when he is not ranked. The
/// player's row is marked and pinned to the edge while it is out of sight; a pull down asks the screen to fetch again.
class TournamentRankView : public MultiplayerRankingBehavior {
public:
    static void Describe(engine::Type<TournamentRankView>& type);

    /// Fills the list over a few frames, sliding the reward rows in. The next tier -2 with no points known (a player
    /// with no tier) aims at the last tier, one point away.
    engine::Routine PopulateRewardList(std::vector<engine::Ref<TournamentReward>> rewards,
                                       std::vector<const IRankingInfo*> rows, const TournamentRankData& player,
                                       int currentTier, int nextTier, int pointsForNext);
    void AddRankItem(const IRankingInfo& row, bool isPlayer, int tierLevel);
    bool IsFilled() const { return !_listItems.empty(); }
    void ClearList() override;
    /// Asks the screen to show a reward's rifle in the arsenal.
    void OpenArsenal(WeaponData* weapon);

private:
    void OnCreate() override;
    /// One above the deepest widget of the first reward row, or of the view while it holds none; the pinned copy of the
    /// player's row is left out, so that raising it never raises it again.
    int NextDepth() const override;

    engine::Ref<Menu::TournamentController> _tournamentController;
    engine::Ref<widgets::CenterOnChild> _centerOnChild;
    std::vector<engine::Ref<TournamentRewardPerRankListItem>> _listItems;
};

/// A ranked player of the tournament, with his score tier as a badge whose bars grow with the tier.
class TournamentRankListItem : public RankListItemBase {
public:
    static void Describe(engine::Type<TournamentRankListItem>& type);

    /// The rank in the rank format (empty below 1), the week's score in the score format (hidden when that is empty),
    /// the filtered name and the tier badge. Tournament rows show no flag.
    void SetRankData(const IRankingInfo& row, const std::string& rankFormat, const std::string& scoreFormat,
                     int tierLevel);
    using RankListItemBase::SetRankData;
    /// Tier 1 is the best and shows every bar, each a little darker; from the last tier on two bars show.
    void SetTier(int tier);
    /// The squad's emblem beside a squad's row; nothing for a player's, whose emblem is none.
    void SetClanEmblem(quorrel::ClanEmblem emblem);
    void SetPlayerItemEnabled(bool enabled);
    engine::Ref<widgets::Sprite> GetItemBackground() const { return _spriteItemBg; }

private:
    std::vector<engine::Ref<widgets::Sprite>> _spritesTierLevel;
    std::string _defaultBgSpriteName;
    std::string _playerBgSpriteName;
    engine::Color _playerLabelColor = engine::Colors::White;
    engine::Ref<widgets::Sprite> _spriteItemBg;
    engine::Ref<widgets::Picture> _textureClan;
};

/// A rank reward tier of the tournament: the positions it covers, its coins and diamonds, and its prize rifle, which
/// opens in the arsenal when pressed.
class TournamentRewardPerRankListItem : public RankingRewardListItem {
public:
    static void Describe(engine::Type<TournamentRewardPerRankListItem>& type);

    using RankingRewardListItem::SetRewardData;
    /// Marks the player's tier and the next one; the next says how many points it takes.
    void SetRewardData(const RankingReward& reward, bool isCurrentTier, bool isNextTier, int pointsToNextTier);
    void OpenArsenal();

private:
    engine::Ref<TournamentRankView> _view;
};

}  // namespace quorrel::Game::Tournament
