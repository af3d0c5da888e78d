#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/callbacks.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AnimatedNumericalText;
class BundleTextureSetter;
class UIDistribute;
class UITab;
}  // namespace quorrel

namespace quorrel::Game::Multiplayer {
class MultiplayerManager;
}

namespace quorrel::Menu {
class Arsenal;
class Control;
class MultiplayerBuyEnergy;
class Screen;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Multiplayer {

/// The arena screen's main window: the ranking tabs over their views, the start button, the rank, the event's time
/// left, the energy a match costs and, while the service is away, when it is expected back. The arena screen's
/// controller drives it; what it shows comes from there.
class MultiplayerWindow : public Window {
public:
    static void Describe(engine::Type<MultiplayerWindow>& type);

    static engine::Ref<Game::Multiplayer::MultiplayerManager> Manager();

    void SetTimeLeft(const std::string& formatedTime);
    /// Every other tab's button is enabled, and the underline moves under the selected one.
    void SetSelectedTab(engine::Ref<UITab> selectedTab);
    void DisableTabs();
    void SetRankingTabEnabled();
    void HideAllTabViews();
    void ShowRankingView();
    void ShowClanRankingView();
    /// Counts to the cost over half a second.
    void SetEnergyCost(int cost);
    void SetIsStartMissionButtonEnabled(bool enabled);
    /// "-" for a negative position.
    void SetPosition(int position);
    bool IsPlayerRankView() const;
    bool IsClanRankView() const;
    void SetClanTabEnabled(bool enabled);
    /// In whole hours from now, 1 to 360.
    void SetMultiplayerReturnLabel(engine::DateTime estimantedReturn);
    const engine::Ref<MultiplayerBuyEnergy>& BuyEnergyPopup() const { return _buyEnergy; }

protected:
    void OnLateEnable() override;
    void OnWillDismiss() override;

private:
    engine::Callbacks _onWillShow;
    engine::Callbacks _onWillDismiss;
    std::vector<engine::Ref<widgets::Button>> _btnTabs;
    engine::Ref<UITab> _tabRanking;
    engine::Ref<UITab> _tabClanRanking;
    engine::Ref<engine::SceneObject> _rankView;
    engine::Ref<engine::SceneObject> _clanRankView;
    std::vector<engine::Ref<engine::SceneObject>> _tabViews;
    engine::Ref<widgets::Button> _startMissionButton;
    engine::Ref<widgets::Label> _pvpReturnLabel;
    widgets::TextKey _pvpOpsReturnKey;
    engine::Ref<widgets::Label> _labelPvpTimeInfo;
    engine::Ref<AnimatedNumericalText> _labelPvpEnergyCost;
    engine::Ref<widgets::Label> _labelPvpRanking;
    engine::Ref<widgets::Sprite> _spriteLineSelector;
    engine::Ref<UIDistribute> _uiDistribute;
    engine::Ref<MultiplayerBuyEnergy> _buyEnergy;
};

/// The window of the arena proper, which adds what the player brings: the rifle with its power, and the gear rating.
class MultiplayerArenaWindow : public MultiplayerWindow {
public:
    static void Describe(engine::Type<MultiplayerArenaWindow>& type);

    void UpdateUI();
    void ToArsenal();
    void ToGears();
    void ToUpgrades();

protected:
    void OnStart() override;
    void OnLateEnable() override;

private:
    engine::Ref<widgets::Label> _gearRatingLabel;
    engine::Ref<widgets::Label> _weaponPowerLabel;
    engine::Ref<engine::SceneObject> _hasWeaponGroup;
    engine::Ref<engine::SceneObject> _noWeaponGroup;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _upgradesScreen;
    engine::Ref<Screen> _gearScreen;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<BundleTextureSetter> _weaponImg;
};

}  // namespace quorrel::Menu::Multiplayer
