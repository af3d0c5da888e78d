/*
 * Dims what lies behind popups and tints what lies behind screens. UiBgFadeScreen listens to a
 * window manager: the first popup starts the dimming, each later one moves the layers just below
 * itself, and a dismissal moves them back down or switches them off. The screen tint shares the
 * show and dismiss methods but is driven from outside, by name or by call. ScreenFader is
 * independent of this and plays one tween forwards or backwards.
 */
#include "game/ui/windows/backdrop.h"

#include <algorithm>
#include <optional>

#include "engine/scene/type.h"
#include "game/ui/widgets/screen_adaptation.h"
#include "game/ui/windows/window_manager.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweeners.h"

namespace quorrel::Menu {
namespace {

// An enum class can still hold a number that none of its names has, for instance 2 after a cast,
// and such a value ends up here.
[[noreturn]] void RefuseFadeType(UiBgFadeScreen::FadeType fadeType) {
    throw engine::Error("fadeType is out of range: {}", static_cast<int>(fadeType));
}

const engine::Registered<UiBgFadeScreen, ScreenFader> registered;

}  // namespace

void UiBgFadeScreen::FadeForPopup::Describe(engine::Type<FadeForPopup>& type) {
    type.Field("FadeParent", &FadeForPopup::fadeParent).Required();
    type.Field("ForegroundFadeTween", &FadeForPopup::foregroundFadeTween).Required();
    type.Field("BackgroundFadeTween", &FadeForPopup::backgroundFadeTween).Required();
}

void UiBgFadeScreen::Describe(engine::Type<UiBgFadeScreen>& type) {
    type.Field("regularFadeColor", &UiBgFadeScreen::_regularFadeColor);
    type.Field("lostFadeColor", &UiBgFadeScreen::_lostFadeColor);
    type.Field("fadeForScreens", &UiBgFadeScreen::_fadeForScreens).Required();
    type.Field("fadeForPopup", &UiBgFadeScreen::_fadeForPopup);
    type.Field("popupWindowManager", &UiBgFadeScreen::_popupWindowManager).Required();
    type.Method("ShowFadeForScreenRegular", &UiBgFadeScreen::ShowFadeForScreenRegular);
    type.Method("ShowFadeForScreenLost", &UiBgFadeScreen::ShowFadeForScreenLost);
    type.Method("ShowFadeForPopups", &UiBgFadeScreen::ShowFadeForPopups);
    type.Method("DismissFadeScreen", &UiBgFadeScreen::DismissFadeScreen);
    type.Method("DismissFadePopup", &UiBgFadeScreen::DismissFadePopup);
    type.Method("DismissAllFades", &UiBgFadeScreen::DismissAllFades);
}

void UiBgFadeScreen::OnCreate() {
    _popupWindowManager->OnPopupShow.Add(this, &UiBgFadeScreen::OnPopupShow);
    _popupWindowManager->OnPopupDismiss.Add(this, &UiBgFadeScreen::OnPopupDismiss);
    // ShowFade reads this activity later to decide whether the background layer takes part, so it
    // is settled once, before any popup is shown.
    _fadeForPopup.backgroundFadeTween->Owner().SetActive(SafeAreaImporter::HasSafeArea());
}

void UiBgFadeScreen::ShowFadeForScreen(const engine::Color& color) {
    // The tint's object is inactive after a dismissal, so the search has to include inactive ones.
    // The colour is set before the object is activated, so the old one does not show.
    _fadeForScreens->Owner().GetInChildren<widgets::Sprite>(engine::Inactive::Include)->SetColor(color);
    ShowFade(FadeType::Screen);
}

void UiBgFadeScreen::ShowFade(FadeType fadeType) {
    if (fadeType == FadeType::Screen) {
        _fadeForScreens->Owner().SetActive(true);
        _fadeForScreens->Restart();
    } else if (fadeType == FadeType::Popup) {
        _fadeForPopup.fadeParent->SetActive(true);
        for (widgets::Tweener* layer : {_fadeForPopup.foregroundFadeTween, _fadeForPopup.backgroundFadeTween}) {
            // Without a safe area the background layer's object is inactive, and its tween is left
            // alone.
            if (layer->Owner().IsActive()) {
                layer->Restart();
            }
        }
    } else {
        RefuseFadeType(fadeType);
    }
}

void UiBgFadeScreen::DismissFadeType(FadeType fadeType) {
    if (fadeType == FadeType::Screen) {
        _fadeForScreens->Owner().SetActive(false);
    } else if (fadeType == FadeType::Popup) {
        // Only the parent is switched off; the background layer's own setting from OnCreate
        // survives for the next popup.
        _fadeForPopup.fadeParent->SetActive(false);
    } else {
        RefuseFadeType(fadeType);
    }
}

void UiBgFadeScreen::DismissAllFades() {
    DismissFadeScreen();
    DismissFadePopup();
}

bool UiBgFadeScreen::IsShowingPopup() const {
    return _popupWindowManager->ActivePopupCount() > 0;
}

void UiBgFadeScreen::OnPopupShow(PopupWindow& popup) {
    // This relies on the manager reporting a popup before counting it as active: the first one
    // finds a count of 0 and starts the fade. A second finds 1, so the dimming does not start over
    // and only changes its depth.
    if (!IsShowingPopup()) {
        ShowFadeForPopups();
    }
    const widgets::Panel* panel = popup.Get<widgets::Panel>();
    // The new popup's own depth is used, as TopDepth() sees only the popups that the manager
    // already lists.
    PlaceUnder(panel ? panel->Depth() : TopDepth());
}

void UiBgFadeScreen::OnPopupDismiss(PopupWindow& /*popup*/) {
    // Popups also report when their scene is being torn down.
    if (!Owner().IsActive() || !_popupWindowManager) {
        return;
    }
    PlaceUnder(TopDepth());
    // Here the dismissed popup must already be off the manager's list, or the last one to go would
    // leave the dimming on.
    if (!IsShowingPopup()) {
        DismissFadePopup();
    }
}

// The highest panel depth among the active popups, or the manager's start depth if none has a
// panel. Depths of 10 and 30 give 30.
int UiBgFadeScreen::TopDepth() const {
    std::optional<int> top;
    for (const PopupWindow* popup : _popupWindowManager->ActivePopupWindows()) {
        if (const widgets::Panel* panel = popup->Get<widgets::Panel>()) {
            // The first panel is compared with itself, not with 0, so negative depths work too: -5
            // alone gives -5.
            top = std::max(top.value_or(panel->Depth()), panel->Depth());
        }
    }
    return top.value_or(_popupWindowManager->StartPopupDepth());
}

// Both layers get the same depth, one less than the given one: a popup at 30 puts them at 29. Each
// layer's object must have a panel, as it is used without a check.
void UiBgFadeScreen::PlaceUnder(int depth) const {
    for (const widgets::Tweener* layer : {_fadeForPopup.foregroundFadeTween, _fadeForPopup.backgroundFadeTween}) {
        layer->Get<widgets::Panel>()->SetDepth(depth - 1);
    }
}

void ScreenFader::Describe(engine::Type<ScreenFader>& type) {
    type.Field("spriteFade", &ScreenFader::_spriteFade).Required();
    type.Field("screenTween", &ScreenFader::_screenTween).Required();
    type.Method("FadeIn", &ScreenFader::FadeIn);
    type.Method("FadeOut", &ScreenFader::FadeOut);
}

// The sprite is made transparent, so that it covers nothing before the first fade.
void ScreenFader::OnCreate() {
    _spriteFade->SetAlpha(0.0f);
}

// The object is activated before the tween is played, since it may have been left inactive in the
// scene.
void ScreenFader::FadeIn() {
    Owner().SetActive(true);
    _screenTween->PlayForward();
}

void ScreenFader::FadeOut() {
    _screenTween->PlayReverse();
}

}  // namespace quorrel::Menu
