#pragma once

#include "engine/base/color.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class Panel;
}  // namespace widgets

namespace quorrel {

class AnimatedNumericalText;
class BuyItemIap;
class PiggyBankInteractor;
class PiggyDepositAnimator;
class PiggyGemsAnimator;
class PiggyIsFullAnimator;
namespace Menu {
class BuyPanel;
}

/// What the card and the popup share: the amount, and the time left before it expires, once a second.
class PiggyBankCountdown {
public:
    /// The localised last-chance warning in red once the expiry has passed, else the time left in `color`.
    static void Show(const PiggyBankInteractor& bank, engine::SceneObject* container, widgets::Label* label,
                     const engine::Color& color);
    /// Shows it again every real second, for as long as the routine runs.
    static engine::Routine Every(engine::Ref<PiggyBankInteractor> bank, engine::Ref<engine::SceneObject> container,
                                 engine::Ref<widgets::Label> label, engine::Color color);
};

/// The piggy bank's card in the shop: its amount, its countdown, and the pack that breaks it.
class PiggyBankCardUi : public engine::Component {
public:
    static void Describe(engine::Type<PiggyBankCardUi>& type);

    void Redraw();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<Menu::BuyPanel> _buyPanel;
    engine::Ref<widgets::Label> _amountLabel;
    engine::Ref<engine::SceneObject> _expireTimeContainer;
    engine::Ref<widgets::Label> _expireTimeLabel;
    engine::Ref<PiggyIsFullAnimator> _piggyIsFullAnimator;
    engine::Ref<PiggyBankInteractor> _pigBnkInteractor;
    engine::RoutineHandle _countdown;
};

/// The piggy bank's popup, with a one-tap purchase. It goes away by itself once the bank is empty or closed for good.
class PiggyBankPopupUi : public Menu::PopupWindow {
public:
    static void Describe(engine::Type<PiggyBankPopupUi>& type);

    void Redraw();
    void OnPressedClose();

protected:
    void OnCreate() override;
    void OnLateEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<widgets::Label> _amountLabel;
    engine::Ref<engine::SceneObject> _expireTimeContainer;
    engine::Ref<widgets::Label> _expireTimeLabel;
    engine::Ref<widgets::Panel> _animatedFlashMask;
    engine::Color _expireTimeLabelColor = engine::Colors::White;
    engine::Ref<PiggyIsFullAnimator> _piggyIsFullAnimator;
    engine::Ref<widgets::Label> _piggyTitleLabel;
    engine::Ref<BuyItemIap> _buyPanel;
    engine::Ref<PiggyBankInteractor> _pigBnkInteractor;
    engine::RoutineHandle _countdown;
};

/// Shown on the win screen after a story or Spec Ops mission while the bank is open: gems fly into the pig and its
/// amount counts up to what it holds now.
class PiggyBankEndScreenUi : public Menu::Window {
public:
    static void Describe(engine::Type<PiggyBankEndScreenUi>& type);

    void CheckAndShow();
    void AnimateAllGems();
    void ResetPiggyScale();
    void ShowPiggyPopup() {}

protected:
    void OnCreate() override;
    void OnLateEnable() override;
    void OnDestroy() override;

private:
    void ShowAmount(int old, int amount);
    void OnGemLanded();

    engine::Ref<AnimatedNumericalText> _amountLabel;
    engine::Ref<PiggyIsFullAnimator> _piggyIsFullAnimator;
    engine::Ref<PiggyDepositAnimator> _piggyDepositAnimator;
    engine::Ref<PiggyGemsAnimator> _piggyGemsAnimator;
    engine::Ref<PiggyBankPopupUi> _piggyBankPopup;
};

}  // namespace quorrel
