#pragma once

#include <vector>

#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Toggle;
}  // namespace widgets

namespace quorrel::Menu {

/// The settings, in the menus and on a level's pause screen. Each change takes effect and is saved at once, except the
/// graphics quality, which is committed when the window goes.
class Options : public Window {
public:
    static void Describe(engine::Type<Options>& type);

    /// The handler of all five toggles.
    void ToggleModified();
    void OnCicleGraphics();
    void OnSelectControlTouch() { SelectControl(true); }
    void OnSelectControlAccel() { SelectControl(false); }
    void RestorePurchases();
    void OnCustomerSupportPressed();

private:
    /// How a button looks when it is not selected, and then when it is.
    using Looks = std::vector<engine::Ref<engine::SceneObject>>;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void SelectControl(bool touch);
    void ShowControl() const;
    void ShowMusicRow() const;
    void ShowGraphics() const;

    engine::Ref<widgets::Toggle> _audioToggle;
    engine::Ref<widgets::Toggle> _musicToggle;
    /// Its parent is the row that goes where blood must be hidden.
    engine::Ref<widgets::Toggle> _bloodToggle;
    engine::Ref<widgets::Toggle> _invertYToggle;
    engine::Ref<widgets::Toggle> _hapticFeedbackToggle;
    engine::Ref<engine::SceneObject> _hapticFeedbackGroup;
    engine::Ref<engine::SceneObject> _musicFade;
    engine::Ref<widgets::Label> _versionLabel;
    engine::Ref<widgets::Label> _labelGraphics;
    std::vector<widgets::TextKey> _qualityLevelsText;
    Looks _controlTouchButton;
    Looks _controlAccelButton;

    int _selectedGraphics = 0;
};

/// Opens the legal pages, on the maker's website or where the publisher keeps them.
class PrivacyPolicy : public engine::Component {
public:
    static void Describe(engine::Type<PrivacyPolicy>& type);

    void Show();
    void ShowTos();
    void OpenPolicyLink();
    void OpenTermsLink();
};

}  // namespace quorrel::Menu
