#include "game/tournament/menus/tournament_views.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/tournament/tournament_rewards.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/widget.h"

namespace quorrel::Game::Tournament {
namespace {

const engine::Registered<TournamentRankView, TournamentRewardPerTierView, TournamentMissionInfoView> registered;

void SetText(const engine::SceneObject& item, std::string_view child, const std::string& text) {
    if (const engine::Ref<engine::SceneObject> found = item.FindChild(child)) {
        found->Get<widgets::Label>()->SetText(text);
    }
}

void Show(const engine::SceneObject& item, std::string_view child, bool shown) {
    if (const engine::Ref<engine::SceneObject> found = item.FindChild(child)) {
        found->SetActive(shown);
    }
}

std::string Whole(int64_t value) {
    return engine::Format("{0:N0}", value);
}

std::string RangeText(const RankingReward& tier, const std::string& rankKey, const std::string& rangeKey) {
    const std::vector<int>& range = tier.RankPositionRange();
    if (range.size() == 1) {
        return widgets::Localization::Format(rankKey, range[0]);
    }
    return range.size() >= 2 ? widgets::Localization::Format(rangeKey, range[0], range[1]) : std::string();
}

}  // namespace

void TournamentRankView::Describe(engine::Type<TournamentRankView>& type) {
    type.Field("table", &TournamentRankView::_table).Required();
    type.Field("tierItemInstance", &TournamentRankView::_tierItemInstance).Required();
    type.Field("rankItemInstance", &TournamentRankView::_rankItemInstance).Required();
    type.Field("gapItemInstance", &TournamentRankView::_gapItemInstance).Required();
    type.Field("loadingItem", &TournamentRankView::_loadingItem).Required();
    type.Field("rankFormatKey", &TournamentRankView::_rankFormatKey).Required();
    type.Field("rangeFormatKey", &TournamentRankView::_rangeFormatKey).Required();
    type.Field("nextRankFormatKey", &TournamentRankView::_nextRankFormatKey).Required();
}

engine::Ref<engine::SceneObject> TournamentRankView::AddItem(const engine::SceneObject& original) {
    engine::Ref<engine::SceneObject> item = widgets::AddChild(*_table, original);
    item->SetActive(true);
    _items.push_back(item);
    return item;
}

void TournamentRankView::ClearList() {
    for (const engine::Ref<engine::SceneObject>& item : std::exchange(_items, {})) {
        engine::Destroy(item.Pointer());
    }
}

void TournamentRankView::ShowLoading(bool show) {
    _loadingItem->SetActive(show);
}

void TournamentRankView::Populate(const std::vector<engine::Ref<TournamentReward>>& tiers,
                                  const std::vector<TournamentRankData>& rows, const TournamentRankData& player,
                                  int currentTier, int pointsToNext) {
    ClearList();
    WordsBlackList& words = App::WordsBlackList();
    bool playerListed = false;
    int lastRank = 0;
    for (size_t i = 0; i < tiers.size(); ++i) {
        const TournamentReward& tier = *tiers[i];
        const engine::Ref<engine::SceneObject> heading = AddItem(*_tierItemInstance);
        SetText(*heading, "Range", RangeText(tier, _rankFormatKey, _rangeFormatKey));
        SetText(*heading, "Coins/Value", Whole(tier.Coins()));
        SetText(*heading, "Gems/Value", Whole(tier.Diamonds()));
        Show(*heading, "Current", static_cast<int>(i) == currentTier);
        const bool next = static_cast<int>(i) == currentTier - 1 && pointsToNext > 0;
        Show(*heading, "Next", next);
        if (next) {
            SetText(*heading, "Next", widgets::Localization::Format(_nextRankFormatKey, pointsToNext));
        }
        for (const TournamentRankData& row : rows) {
            if (row.RewardIndex() != static_cast<int>(i) || row.Position() < 1) {
                continue;
            }
            if (lastRank != 0 && row.Position() > lastRank + 1) {
                AddItem(*_gapItemInstance);
            }
            lastRank = row.Position();
            const engine::Ref<engine::SceneObject> item = AddItem(*_rankItemInstance);
            const bool isPlayer = row.Position() == player.Position();
            playerListed = playerListed || isPlayer;
            SetText(*item, "Rank", widgets::Localization::Format(_rankFormatKey, row.Position()));
            SetText(*item, "Name", words.Filter(isPlayer ? player.Name() : row.Name()));
            SetText(*item, "Score", Whole(row.Score()));
            Show(*item, "Mark", isPlayer);
        }
    }
    if (!playerListed) {
        const engine::Ref<engine::SceneObject> item = AddItem(*_rankItemInstance);
        SetText(
            *item, "Rank",
            player.Position() >= 1 ? widgets::Localization::Format(_rankFormatKey, player.Position()) : std::string());
        SetText(*item, "Name", words.Filter(player.Name()));
        SetText(*item, "Score", Whole(player.Score()));
        Show(*item, "Mark", true);
    }
}

void TournamentRewardPerTierView::Describe(engine::Type<TournamentRewardPerTierView>& type) {
    type.Field("table", &TournamentRewardPerTierView::_table).Required();
    type.Field("listItemInstance", &TournamentRewardPerTierView::_listItemInstance).Required();
    type.Field("hardCurrencyKey", &TournamentRewardPerTierView::_hardCurrencyKey).Required();
    type.Field("energyKey", &TournamentRewardPerTierView::_energyKey).Required();
}

void TournamentRewardPerTierView::Populate(const std::vector<TournamentScoreReward>& rewards, int playerScore) {
    const int count = static_cast<int>(rewards.size());
    for (int k = 1; k <= count; ++k) {
        const TournamentScoreReward& reward = rewards[count - k];
        engine::Ref<engine::SceneObject> item = widgets::AddChild(*_table, *_listItemInstance);
        item->SetActive(true);
        SetText(*item, "Tier", std::to_string(k) + ".");
        SetText(*item, "Score", Whole(reward.Score()));
        SetText(*item, "Coins/Value",
                BigNumberFormatting::LongFormattingExtension::FormattedString(reward.Currency().SoftCurrency()));
        SetText(*item, "Gems/Value", widgets::Localization::Format(_hardCurrencyKey, reward.Currency().HardCurrency()));
        Show(*item, "Energy", reward.Energy() >= 1);
        if (reward.Energy() >= 1) {
            SetText(*item, "Energy/Value", widgets::Localization::Format(_energyKey, reward.Energy()));
        }
        Show(*item, "Mark", playerScore >= reward.Score());
        _items.push_back(item);
    }
}

void TournamentMissionInfoView::Describe(engine::Type<TournamentMissionInfoView>& type) {
    type.Field("labelScoreValue", &TournamentMissionInfoView::_labelScoreValue).Required();
    type.Field("labelDifficulty", &TournamentMissionInfoView::_labelDifficulty).Required();
    type.Field("labelEnergyCost", &TournamentMissionInfoView::_labelEnergyCost).Required();
}

void TournamentMissionInfoView::Set(const std::string& score, const std::string& difficulty, int energyCost) {
    _labelScoreValue->SetText(score);
    _labelDifficulty->SetText(difficulty);
    _labelEnergyCost->SetText(std::to_string(energyCost));
}

}  // namespace quorrel::Game::Tournament
