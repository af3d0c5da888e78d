#pragma once

#include "engine/scene/component.h"

namespace widgets {
class AlphaTweener;
class Sprite;
}  // namespace widgets

namespace quorrel::Menu {

class PopupWindow;
class WindowManager;

/// The backdrop of a scene's interface: a dimming layer that keeps right under the highest open popup of a manager,
/// and a tint behind screens, which these switch on and off themselves.
class UiBgFadeScreen : public engine::Component {
public:
    enum class FadeType { Screen = 0, Popup = 1 };

    /// Each tweener's object has a panel. The background layer serves only on a device with a safe area.
    struct FadeForPopup {
        static void Describe(engine::Type<FadeForPopup>& type);

        engine::Ref<engine::SceneObject> fadeParent;
        engine::Ref<widgets::AlphaTweener> foregroundFadeTween;
        engine::Ref<widgets::AlphaTweener> backgroundFadeTween;
    };

    static void Describe(engine::Type<UiBgFadeScreen>& type);

    void ShowFadeForScreenRegular() { ShowFadeForScreen(_regularFadeColor); }
    void ShowFadeForScreenLost() { ShowFadeForScreen(_lostFadeColor); }
    void ShowFadeForPopups() { ShowFade(FadeType::Popup); }
    void DismissFadeScreen() { DismissFadeType(FadeType::Screen); }
    void DismissFadePopup() { DismissFadeType(FadeType::Popup); }
    void DismissAllFades();
    /// A value that is no `FadeType` is an `Error`.
    void ShowFade(FadeType fadeType);
    void DismissFadeType(FadeType fadeType);
    bool IsShowingPopup() const;

private:
    void OnCreate() override;
    void ShowFadeForScreen(const engine::Color& color);
    void OnPopupShow(PopupWindow& popup);
    void OnPopupDismiss(PopupWindow& popup);
    int TopDepth() const;
    void PlaceUnder(int depth) const;

    engine::Color _regularFadeColor = engine::Colors::Black;
    engine::Color _lostFadeColor = engine::Colors::Black;
    engine::Ref<widgets::AlphaTweener> _fadeForScreens;
    FadeForPopup _fadeForPopup;
    engine::Ref<WindowManager> _popupWindowManager;
};

/// A fade that the events of a scene can play.
class ScreenFader : public engine::Component {
public:
    static void Describe(engine::Type<ScreenFader>& type);

    void FadeIn();
    /// The object stays active.
    void FadeOut();

private:
    void OnCreate() override;

    engine::Ref<widgets::Sprite> _spriteFade;
    engine::Ref<widgets::AlphaTweener> _screenTween;
};

}  // namespace quorrel::Menu
