/*
 * Fills two displays: the list of score tiers with their rewards, and the panel with a mission's
 * score, difficulty and energy cost. PopulateRewardsList turns each score reward into a row
 * through the row's setters, then activates the rows and slides them in over the following frames.
 * The mission panel takes ready texts, and works out for itself the bonus line that depends on the
 * equipped mod.
 */
#include "game/tournament/menus/tournament_views.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/gear/mods/kinds/score_mods.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_art.h"
#include "game/pvp/meta/ranking/multiplayer_ranking_behavior.h"
#include "game/tournament/menus/tournament_rank_view.h"
#include "game/tournament/tournament_reward_view.h"
#include "game/tournament/tournament_rewards.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/widget.h"

namespace quorrel::Game::Tournament {
namespace {

const engine::Registered<TournamentRewardPerTierView, TournamentRewardPerTierListItem, TournamentMissionInfoView>
    registered;

}  // namespace

void TournamentRewardPerTierListItem::Describe(engine::Type<TournamentRewardPerTierListItem>& type) {
    type.Field("labelRankingValue", &TournamentRewardPerTierListItem::_labelRankingValue).Required();
    type.Field("labelScoreNeededValue", &TournamentRewardPerTierListItem::_labelScoreNeededValue).Required();
    type.Field("labelRewardSoftCurrencyValue", &TournamentRewardPerTierListItem::_labelRewardSoftCurrencyValue)
        .Required();
    type.Field("labelRewardHardCurrencyValue", &TournamentRewardPerTierListItem::_labelRewardHardCurrencyValue)
        .Required();
    type.Field("labelRewardEnergyValue", &TournamentRewardPerTierListItem::_labelRewardEnergyValue).Required();
    type.Field("spritesTierLevel", &TournamentRewardPerTierListItem::_spritesTierLevel);
    type.Field("spriteItemBackground", &TournamentRewardPerTierListItem::_spriteItemBackground).Required();
    type.Field("playerBackgroundSpriteName", &TournamentRewardPerTierListItem::_playerBackgroundSpriteName);
    type.Field("normalBackgroundSprite", &TournamentRewardPerTierListItem::_normalBackgroundSprite);
    type.Field("playerIndicator", &TournamentRewardPerTierListItem::_playerIndicator);
    type.Field("energyIcon", &TournamentRewardPerTierListItem::_energyIcon);
    type.Field("selectedColor", &TournamentRewardPerTierListItem::_selectedColor);
}

// The number is the tier itself with a dot, so tier 3 reads "3.", and the badge follows the same
// rule as in the ranking list.
void TournamentRewardPerTierListItem::SetTier(int tier) {
    PaintTierBadge(_spritesTierLevel, tier);
    _labelRankingValue->SetText(std::to_string(tier) + ".");
}

void TournamentRewardPerTierListItem::SetSoftCurrentyReward(const std::string& text) {
    _labelRewardSoftCurrencyValue->SetText(text);
}

void TournamentRewardPerTierListItem::SetHardCurrencyReward(const std::string& text) {
    _labelRewardHardCurrencyValue->SetText(text);
}

// Passes on only the amount and the label's object; the text is set apart by
// SetHardCurrencyReward, so a row needs both calls.
void TournamentRewardPerTierListItem::ShowHardCurrencyReward(int64_t amount) {
    Menu::ShowRewardLine(_labelRewardHardCurrencyValue->Owner(), amount);
}

void TournamentRewardPerTierListItem::SetEnergyReward(const std::string& text) {
    _labelRewardEnergyValue->SetText(text);
}

// Nothing in this class shows the label or the icon again, and SetEnergyReward changes only the
// text. A row hidden once cannot be reused for a reward with energy unless both are switched back
// on.
void TournamentRewardPerTierListItem::HideEnergyReward() {
    _labelRewardEnergyValue->Owner().SetActive(false);
    if (_energyIcon) {
        _energyIcon->SetActive(false);
    }
}

void TournamentRewardPerTierListItem::SetScoreNeeded(const std::string& text) {
    _labelScoreNeededValue->SetText(text);
}

// Paints the row and also remembers the state in _isPlayerTier, whereas SetPlayerItem on its own
// changes only the looks.
void TournamentRewardPerTierListItem::SetIsPlayerTier(bool value) {
    SetPlayerItem(value);
    _isPlayerTier = value;
}

// Each part is set for both values, so a row can be marked and unmarked any number of times. The
// indicator is optional; the number and the background are required fields and are used unchecked.
void TournamentRewardPerTierListItem::SetPlayerItem(bool enabled) {
    if (_playerIndicator) {
        _playerIndicator->SetActive(enabled);
    }
    _labelRankingValue->SetColor(enabled ? _selectedColor : engine::Colors::White);
    _spriteItemBackground->SetSpriteName(enabled ? _playerBackgroundSpriteName : _normalBackgroundSprite);
}

void TournamentRewardPerTierView::Describe(engine::Type<TournamentRewardPerTierView>& type) {
    type.Field("grid", &TournamentRewardPerTierView::_grid).Required();
    type.Field("listItemInstance", &TournamentRewardPerTierView::_listItemInstance).Required();
    type.Field("hardCurrencyKey", &TournamentRewardPerTierView::_hardCurrencyKey).Required();
    type.Field("energyKey", &TournamentRewardPerTierView::_energyKey).Required();
}

// The template itself stays hidden. The rows copied from it are switched on in PopulateRewardsList
// once their content is set.
void TournamentRewardPerTierView::OnCreate() {
    _listItemInstance->SetActive(false);
}

engine::Routine TournamentRewardPerTierView::PopulateRewardsList(std::vector<TournamentScoreReward> rewards) {
    const int count = static_cast<int>(rewards.size());
    std::vector<engine::Ref<TournamentRewardPerTierListItem>> made;
    for (int k = 1; k <= count; ++k) {
        // The list is read from its end while k counts up from 1, so the last reward becomes tier
        // 1: with four rewards, k = 1 takes index 3 and k = 4 takes index 0. The caller has to
        // pass the lowest tier first, since tier 1 is painted as the best.
        const TournamentScoreReward& reward = rewards[count - k];
        const engine::Ref<engine::SceneObject> object = widgets::AddChild(*_grid, *_listItemInstance);
        const engine::Ref<TournamentRewardPerTierListItem> row = object->Get<TournamentRewardPerTierListItem>();
        row->SetSoftCurrentyReward(
            BigNumberFormatting::LongFormattingExtension::FormattedString(reward.Currency().SoftCurrency()));
        row->SetHardCurrencyReward(widgets::Localization::Format(_hardCurrencyKey, reward.Currency().HardCurrency()));
        row->ShowHardCurrencyReward(reward.Currency().HardCurrency());
        // Energy is a whole extra line that disappears when the reward has none, so no row reads
        // as giving zero energy.
        if (reward.Energy() < 1) {
            row->HideEnergyReward();
        } else {
            row->SetEnergyReward(widgets::Localization::Format(_energyKey, reward.Energy()));
        }
        row->SetScoreNeeded(engine::Format("{0:N0}", reward.Score()));
        row->SetTier(k);
        // Every row starts unmarked, with the normal background and a white number.
        row->SetIsPlayerTier(false);
        made.push_back(row);
    }
    co_await engine::NextFrame();

    std::vector<engine::Ref<engine::SceneObject>> sliding;
    for (const engine::Ref<TournamentRewardPerTierListItem>& row : made) {
        // As in the ranking list, a row is made transparent before it is activated, so it is not
        // seen in place ahead of its slide.
        if (const engine::Ref<widgets::Widget> widget = row->Get<widgets::Widget>()) {
            widget->SetAlpha(0.0f);
        }
        row->Owner().SetLocalScale({1.0f, 1.0f, 1.0f});
        row->Owner().SetActive(true);
        sliding.push_back(&row->Owner());
    }
    // The layout runs after all rows are active and before the slide, which needs their places.
    // The grid object is required but its table component is not; without one the rows are not
    // arranged here.
    if (const engine::Ref<widgets::Table> table = _grid->Get<widgets::Table>()) {
        table->Reposition();
    }
    _listItems = made;
    co_await engine::NextFrame();
    // No frames of delay are asked for, as the routine has just waited one itself for the layout,
    // and null means that no row is centred.
    co_await MultiplayerRankingBehavior::SlideIn(std::move(sliding), 0, nullptr);
}

void TournamentMissionInfoView::Describe(engine::Type<TournamentMissionInfoView>& type) {
    type.Field("labelScoreValue", &TournamentMissionInfoView::_labelScoreValue).Required();
    type.Field("labelDifficulty", &TournamentMissionInfoView::_labelDifficulty).Required();
    type.Field("labelEnergyCost", &TournamentMissionInfoView::_labelEnergyCost).Required();
    type.Field("labelCapbonus", &TournamentMissionInfoView::_labelCapbonus);
    type.Field("capBonusBg", &TournamentMissionInfoView::_capBonusBg);
    type.Field("capBonusIcon", &TournamentMissionInfoView::_capBonusIcon);
}

// The target score is passed beside its formatted text because the bonus is calculated from the
// number; the text is only displayed.
void TournamentMissionInfoView::Set(const std::string& score, int targetScore, const std::string& difficulty,
                                    int energyCost) {
    SetMissionScoreValue(score, targetScore);
    SetMissionDifficultyName(difficulty);
    SetMissionEnergyCost(std::to_string(energyCost));
}

// The bonus label decides whether the panel has a bonus part at all: without it the method ends
// after the score, and the background and icon are left alone.
void TournamentMissionInfoView::SetMissionScoreValue(const std::string& formattedScore, int targetScore) {
    _labelScoreValue->SetText(formattedScore);
    if (!_labelCapbonus) {
        return;
    }
    engine::Ref<Player::Mods::MoreSkullCoinsMod> mod;
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    // CheckEquippedMod gets the address of mod to fill in, and the type of that pointer tells
    // which kind of mod is wanted. The extra test of mod makes sure it can be dereferenced below,
    // even if the call reports success.
    const bool equipped = mods && mods->CheckEquippedMod(&mod) && mod;
    // Set on every call, so the line disappears again when the panel is refilled after the mod has
    // been taken off.
    _labelCapbonus->Owner().SetActive(equipped);
    if (!equipped) {
        return;
    }
    if (_capBonusBg) {
        mods->ModAssets().ModBgTextures().SetModUiBg(*_capBonusBg, Menu::Mods::AllModIconBgs::OwnedTemp);
    }
    if (_capBonusIcon) {
        mods->ModAssets().ModBgTextures().SetModUiIcon(*_capBonusIcon, *mod);
    }
    // The bonus is worked out by the mod from this mission's target score, so it has to be set
    // anew whenever the target changes.
    _labelCapbonus->SetText("+ " + engine::ToText(mod->CapBonus(targetScore), "00"));
}

void TournamentMissionInfoView::SetMissionDifficultyName(const std::string& text) {
    _labelDifficulty->SetText(text);
}

void TournamentMissionInfoView::SetMissionEnergyCost(const std::string& text) {
    _labelEnergyCost->SetText(text);
}

}  // namespace quorrel::Game::Tournament
