#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Texture;
}
namespace widgets {
class Label;
class Picture;
class Tweener;
class Widget;
}  // namespace widgets

namespace quorrel {

class FlagData;
class IArenaPlayer;
class StoreItemPackData;
namespace Menu {
class BuyPanel;
}

/// One row of the arena's leaderboard: place, insignia, name, gear rating, rifle, kills and deaths, and score. The
/// local player's row is lit and green; the local player's last killer is red.
class ArenaPlayerInfoCell : public engine::Component {
public:
    static void Describe(engine::Type<ArenaPlayerInfoCell>& type);

    void Setup(int position, const std::string& name, const engine::Ref<engine::Texture>& patent, int gearRating,
               const engine::Ref<engine::Texture>& weapon, int kills, int deaths, int score, bool isLocalPlayer,
               bool isLastKiller, const FlagData* flag);

private:
    engine::Ref<widgets::Label> _rank;
    engine::Ref<widgets::Label> _name;
    engine::Ref<widgets::Label> _gearRating;
    engine::Ref<widgets::Label> _KillDeath;
    engine::Ref<widgets::Label> _score;
    engine::Ref<widgets::Picture> _patent;
    engine::Ref<widgets::Picture> _weapon;
    engine::Ref<widgets::Picture> _spriteCountryFlag;
    engine::Ref<engine::SceneObject> _playerHighlight;
};

/// The arena's panel of the leaderboard, which also counts down to the local player's respawn and shows that the match
/// is over. Its grid needs a row for every participant.
class ArenaDeadUI : public engine::Component {
public:
    static void Describe(engine::Type<ArenaDeadUI>& type);

    /// The rows under the grid that are active at the first use, kept from then on.
    const std::vector<engine::Ref<ArenaPlayerInfoCell>>& Cells();
    /// Rows 1 to `count` shown, the rest hidden.
    void SetActivePlayersCount(int count);
    /// Best first. Does nothing outside an arena match.
    void UpdateGrid(const std::vector<IArenaPlayer*>& participants);
    void Show();
    void Hide();
    /// The leaderboard button's: shows the panel, or hides it again.
    void Toggle();
    void StartRespawnCountdown(float seconds);
    void SetCountDown();
    void SetLeaderboard();
    void SetGameOver();
    /// Binds the buy panel to the store's respawn pack, once.
    void Initialize();
    /// Offers an instant respawn when the player can pay for it.
    void EnableRebuy();
    void DisableRebuy();
    /// The store's respawn pack; none when the store has no pack of that name.
    const engine::Ref<StoreItemPackData>& RespawnData() const { return _respawnData; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool CanPayRespawn() const;
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _gridCells;
    engine::Ref<widgets::Widget> _rootUiWidget;
    engine::Ref<widgets::Label> _respawnTimeLeftLabel;
    engine::Ref<engine::SceneObject> _respawnLabelsGroup;
    engine::Ref<engine::SceneObject> _respawnTimerGroup;
    engine::Ref<engine::SceneObject> _gameOverLabelGroup;
    engine::Ref<engine::SceneObject> _leaderBoardLabelGroup;
    engine::Ref<Menu::BuyPanel> _buyPanel;
    engine::Ref<widgets::Widget> _buyPanelContainer;
    std::string _respawnDataName;

    std::vector<engine::Ref<widgets::Tweener>> _buyPanelTweeners;
    engine::Ref<StoreItemPackData> _respawnData;
    bool _initialized = false;

    std::vector<engine::Ref<ArenaPlayerInfoCell>> _cells;
    bool _cellsFound = false;
    bool _canCountdown = false;
    double _respawnTime = 0;  // real seconds since the start
};

}  // namespace quorrel
