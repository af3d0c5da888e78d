#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/tournament/tournament_rank_data.h"

namespace widgets {
class Label;
}

namespace quorrel {
class TournamentReward;
class TournamentScoreReward;
}  // namespace quorrel

namespace quorrel::Game::Tournament {

/// The week's ranking under the rank reward tiers: a heading for each tier, best first, with the rows that the service
/// puts in it below; a gap where the top rows and the player's neighbours do not meet, and the player's own row last
/// when the service has not ranked him. The player's row is marked, and the tier he would reach next says how many
/// points it takes.
class TournamentRankView : public engine::Component {
public:
    static void Describe(engine::Type<TournamentRankView>& type);

    void ClearList();
    void ShowLoading(bool show);
    void Populate(const std::vector<engine::Ref<TournamentReward>>& tiers, const std::vector<TournamentRankData>& rows,
                  const TournamentRankData& player, int currentTier, int pointsToNext);
    bool IsFilled() const { return !_items.empty(); }

private:
    engine::Ref<engine::SceneObject> AddItem(const engine::SceneObject& original);

    engine::Ref<engine::SceneObject> _table;
    engine::Ref<engine::SceneObject> _tierItemInstance;
    engine::Ref<engine::SceneObject> _rankItemInstance;
    engine::Ref<engine::SceneObject> _gapItemInstance;
    engine::Ref<engine::SceneObject> _loadingItem;
    std::string _rankFormatKey;
    std::string _rangeFormatKey;
    std::string _nextRankFormatKey;
    std::vector<engine::Ref<engine::SceneObject>> _items;
};

/// The score rewards of the week, the highest first as tier 1: the points each needs and what it pays. Filled once.
class TournamentRewardPerTierView : public engine::Component {
public:
    static void Describe(engine::Type<TournamentRewardPerTierView>& type);

    void Populate(const std::vector<TournamentScoreReward>& rewards, int playerScore);
    bool IsFilled() const { return !_items.empty(); }

private:
    engine::Ref<engine::SceneObject> _table;
    engine::Ref<engine::SceneObject> _listItemInstance;
    std::string _hardCurrencyKey;
    std::string _energyKey;
    std::vector<engine::Ref<engine::SceneObject>> _items;
};

/// The selected difficulty: its name, the target score and the energy it costs.
class TournamentMissionInfoView : public engine::Component {
public:
    static void Describe(engine::Type<TournamentMissionInfoView>& type);

    void Set(const std::string& score, const std::string& difficulty, int energyCost);

private:
    engine::Ref<widgets::Label> _labelScoreValue;
    engine::Ref<widgets::Label> _labelDifficulty;
    engine::Ref<widgets::Label> _labelEnergyCost;
};

}  // namespace quorrel::Game::Tournament
