#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {
class TournamentScoreReward;
}  // namespace quorrel

namespace quorrel::Game::Tournament {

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
