#pragma once

#include <optional>
#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "game/core/app_state.h"

namespace quorrel {

namespace Menu {
class Control;
class Screen;
}  // namespace Menu

/// The strip along the top of the menus and of a level's screens. Its static state is shared by all bars and outlasts
/// scenes. A display on the bar skips its updates while the bar is locked, and catches up on `Unlocked`.
class TopBarUI : public engine::Component {
public:
    static void Describe(engine::Type<TopBarUI>& type);

    static bool Locked();
    static void SetLocked(bool locked);
    static engine::Event<>& Unlocked();
    static GameMode ViewState();
    /// A change only forces a refresh, which sets it back to the application's game mode.
    static void SetViewState(GameMode mode);

    void UpdateUI();
    /// None on a level's bar. Only one that is set before the bar is created makes it refresh on a change of screen.
    engine::Ref<Menu::Control> Menus() const { return _menus; }
    void SetMenus(engine::Ref<Menu::Control> menus) { _menus = std::move(menus); }
    /// The left edge of the row of counters that the bar shows now, in the space of `space`; none with no row or none
    /// of its counters showing.
    std::optional<float> CountersLeft(const engine::SceneObject& space) const;
    /// Shrinks the row of counters about its right edge, for this frame, so that it starts no further left than `left`
    /// in the space of `space`. Each frame the row begins at its full size again.
    void FitCounters(const engine::SceneObject& space, float left);

private:
    void OnCreate() override;
    void OnEnable() override { UpdateUI(); }
    void OnStart() override { UpdateUI(); }
    void OnUpdate() override;
    void OnDestroy() override;
    /// In the tournament's mode the bar shows its energy in place of the campaign's, and on the arena's screens the
    /// arena's energy.
    void SwapEnergyBars() const;

    engine::Ref<Menu::Control> _menus;
    engine::Ref<engine::SceneObject> _energyBar;
    engine::Ref<engine::SceneObject> _tournamentEnergyBar;
    engine::Ref<engine::SceneObject> _multiplayerEnergyBar;
    /// The menus' screens on which the bar shows the arena's energy, while the arena is on.
    std::vector<engine::Ref<Menu::Screen>> _multiplayerScreens;
    engine::Ref<engine::SceneObject> _counters;
    /// Run on each refresh while the player holds that subscription: they give the bar its subscriber's look.
    engine::Callbacks _singlePlayerSubscriber;
    engine::Callbacks _multiplayerPlayerSubscriber;
};

}  // namespace quorrel
