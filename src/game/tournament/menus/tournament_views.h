#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace widgets {
class Label;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel {
class TournamentScoreReward;
}  // namespace quorrel

namespace quorrel::Game::Tournament {

/// One score reward of the week: its tier, the points it needs and what it pays, with the tier's badge.
class TournamentRewardPerTierListItem : public engine::Component {
public:
    static void Describe(engine::Type<TournamentRewardPerTierListItem>& type);

    /// Paints the badge and writes the tier as "3.".
    void SetTier(int tier);
    void SetSoftCurrentyReward(const std::string& text);
    void SetHardCurrencyReward(const std::string& text);
    /// The gems' line shows only for a reward that gives some.
    void ShowHardCurrencyReward(int64_t amount);
    void SetEnergyReward(const std::string& text);
    /// Hides the energy's label and icon, for a tier that pays none.
    void HideEnergyReward();
    void SetScoreNeeded(const std::string& text);
    bool IsPlayerTier() const { return _isPlayerTier; }
    void SetIsPlayerTier(bool value);
    void SetPlayerItem(bool enabled);

private:
    engine::Ref<widgets::Label> _labelRankingValue;
    engine::Ref<widgets::Label> _labelScoreNeededValue;
    engine::Ref<widgets::Label> _labelRewardSoftCurrencyValue;
    engine::Ref<widgets::Label> _labelRewardHardCurrencyValue;
    engine::Ref<widgets::Label> _labelRewardEnergyValue;
    std::vector<engine::Ref<widgets::Sprite>> _spritesTierLevel;
    engine::Ref<widgets::Sprite> _spriteItemBackground;
    std::string _playerBackgroundSpriteName;
    std::string _normalBackgroundSprite;
    engine::Ref<engine::SceneObject> _playerIndicator;
    engine::Ref<engine::SceneObject> _energyIcon;
    engine::Color _selectedColor = engine::Colors::White;
    bool _isPlayerTier = false;
};

/// The score rewards of the week, the highest first as tier 1: the points each needs and what it pays. Filled once,
/// with no tier marked as the player's.
class TournamentRewardPerTierView : public engine::Component {
public:
    static void Describe(engine::Type<TournamentRewardPerTierView>& type);

    /// Rows over two frames, then sliding in; `rewards` ascend in score.
    engine::Routine PopulateRewardsList(std::vector<TournamentScoreReward> rewards);
    bool IsFilled() const { return !_listItems.empty(); }

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _listItemInstance;
    engine::Ref<engine::SceneObject> _grid;
    std::string _hardCurrencyKey;
    std::string _energyKey;
    std::vector<engine::Ref<TournamentRewardPerTierListItem>> _listItems;
};

/// The selected difficulty: its name, the target score and the energy it costs.
class TournamentMissionInfoView : public engine::Component {
public:
    static void Describe(engine::Type<TournamentMissionInfoView>& type);

    void Set(const std::string& score, int targetScore, const std::string& difficulty, int energyCost);
    /// The score label, and the bonus that an equipped skull-coin mod adds to the level's cap (hidden without one).
    void SetMissionScoreValue(const std::string& formattedScore, int targetScore);
    void SetMissionDifficultyName(const std::string& text);
    void SetMissionEnergyCost(const std::string& text);

private:
    engine::Ref<widgets::Label> _labelScoreValue;
    engine::Ref<widgets::Label> _labelDifficulty;
    engine::Ref<widgets::Label> _labelEnergyCost;
    engine::Ref<widgets::Label> _labelCapbonus;
    engine::Ref<widgets::Picture> _capBonusBg;
    engine::Ref<widgets::Picture> _capBonusIcon;
};

}  // namespace quorrel::Game::Tournament
