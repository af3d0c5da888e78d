#pragma once

#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/core/app_state.h"

namespace widgets {
class Button;
class Label;
class Widget;
}  // namespace widgets

namespace quorrel {

class IEnergyHolder;

/// One unit of an energy bar. The tweeners of its widget fade it out forwards, and in backwards.
class EnergyBarTabUi : public engine::Component {
public:
    static void Describe(engine::Type<EnergyBarTabUi>& type);

    /// Filled, or on its way there.
    bool IsShowing() const { return _showing; }
    void SetTransparency(float alpha);
    /// After that many real seconds.
    void AnimateTab(float wait, bool playForward);
    void AnimateTabIn(float wait) { AnimateTab(wait, false); }
    void AnimateTabOut(float wait) { AnimateTab(wait, true); }

private:
    void OnDisable() override { SetTransparency(_showing ? 1 : 0); }
    engine::Routine Fade(float wait);

    engine::Ref<widgets::Widget> _activeEnergy;
    bool _showing = true;
};

/// A row of units. With no energy it gives way to the time until the next unit. While it does not show, its units are
/// left alone; it is brought up to date as it shows again.
class EnergyBarUi : public engine::Component {
public:
    static void Describe(engine::Type<EnergyBarUi>& type);

    const engine::Ref<widgets::Label>& RechargeTimeLabel() const { return _rechargeTimeLabel; }
    /// A loss empties it from the end, one unit after the other. The first update is immediate.
    void UpdateEnergyBarUi(int current, bool firstUpdate, int delta);

private:
    void OnEnable() override;

    engine::Ref<widgets::Label> _rechargeTimeLabel;
    float _energyTabAnimationTime = 0.05f;  // seconds between two units
    std::vector<engine::Ref<EnergyBarTabUi>> _energyTabsArray;
    /// The energy of the last update; none before the first.
    std::optional<int> _energy;
};

/// The energy bar of the top bar. The button on its object can be pressed while energy is short, after the tutorial.
class ShowEnergyBar : public engine::Component {
public:
    static void Describe(engine::Type<ShowEnergyBar>& type);

    /// A game mode that has no energy is an `Error`.
    IEnergyHolder& EnergyHolder() const;
    void Reset();
    void UpdateUi(int delta);
    static void AnimateEnergyVariationLabel(const widgets::Label& label);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnergyChanged(int oldEnergy, int newEnergy);
    void OnRechargeTimeChanged(engine::TimeSpan timeLeft);

    GameMode _energyBar = GameMode::Default;
    engine::Ref<EnergyBarUi> _unsubscribedEnergyBarTab;
    engine::Ref<EnergyBarUi> _subscribedEnergyBarTab;
    engine::Ref<widgets::Label> _energyDeltaLabel;
    engine::Ref<widgets::Button> _subscriptionButton;

    bool _firstUpdate = true;
};

/// Gives the sprite on its object the icon of the energy that the running level costs.
class EnergyIconAdapter : public engine::Component {
public:
    static void Describe(engine::Type<EnergyIconAdapter>& type);

private:
    void OnEnable() override;

    std::string _defaultEnergySpriteName = "EnergyIcon";
    std::string _worldOpsEnergySpriteName = "wopsEnergy";
    std::string _pvpEnergySpriteName = "pvpEnergy";
};

}  // namespace quorrel
