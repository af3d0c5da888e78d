#include "game/tournament/menus/tournament_views.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/tournament/tournament_rewards.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/widget.h"

namespace quorrel::Game::Tournament {
namespace {

const engine::Registered<TournamentRewardPerTierView, TournamentMissionInfoView> registered;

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

}  // namespace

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
