/*
 * Binds the settings window's controls to the game's state. Enabling the window reads the current
 * values into the controls, and the handlers write changes back through App, Parental and the
 * haptics object. Graphics quality takes a longer path: cycling only moves _selectedGraphics,
 * which is compared with the renderer's level when the window is disabled. A separate small
 * component opens the legal pages.
 */
#include "game/ui/options/options.h"

#include "engine/platform/java_bridge.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/publisher/zantho_services.h"
#include "game/services/device/build_info.h"
#include "game/services/device/haptics.h"
#include "game/services/service_settings.h"
#include "game/services/support/customer_support.h"
#include "game/store/store.h"
#include "game/ui/options/parental.h"
#include "game/world/blood_disabler.h"
#include "game/world/quality/quality.h"
#include "widgets/controls/toggle.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

// Puts the version on the first line and the user's id on the second. The version code is added
// only when there is a build number, so version 1.2 with code 34 reads "1.2 (34)".
std::string VersionText() {
    std::string version = ZanthoExt::ZanthoX::VersionName();
    if (!Ovix::Core::BuildInfo::BuildNumber().empty()) {
        version += engine::Format(" ({0})", ZanthoExt::ZanthoX::VersionCode());
    }
    return version + "\n" + App::UserId();
}

const engine::Registered<Options, PrivacyPolicy> registered;

}  // namespace

void Options::Describe(engine::Type<Options>& type) {
    type.Base<Window>();
    type.Field("audioToggle", &Options::_audioToggle).Required();
    type.Field("musicToggle", &Options::_musicToggle).Required();
    type.Field("bloodToggle", &Options::_bloodToggle).Required();
    type.Field("invertYToggle", &Options::_invertYToggle).Required();
    type.Field("hapticFeedbackToggle", &Options::_hapticFeedbackToggle).Required();
    type.Field("hapticFeedbackGroup", &Options::_hapticFeedbackGroup).Required();
    type.Field("musicFade", &Options::_musicFade).Required();
    type.Field("versionLabel", &Options::_versionLabel).Required();
    type.Field("labelGraphics", &Options::_labelGraphics).Required();
    type.Field("qualityLevelsText", &Options::_qualityLevelsText).Required();
    type.Field("controlTouchButton", &Options::_controlTouchButton).Required();
    type.Field("controlAccelButton", &Options::_controlAccelButton).Required();
    type.Method("ToggleModified", &Options::ToggleModified);
    type.Method("OnCicleGraphics", &Options::OnCicleGraphics);
    type.Method("OnSelectControlTouch", &Options::OnSelectControlTouch);
    type.Method("OnSelectControlAccel", &Options::OnSelectControlAccel);
    type.Method("RestorePurchases", &Options::RestorePurchases);
    type.Method("OnCustomerSupportPressed", &Options::OnCustomerSupportPressed);
}

void Options::OnCreate() {
    Window::OnCreate();
    // Parental::GetLevel() makes the same test and then returns 0 whatever is stored, so the
    // toggle would have no effect here.
    if (App::BloodDisabler().ShouldDisable()) {
        _bloodToggle->Owner().Parent()->SetActive(false);
    }
}

void Options::OnStart() {
    const bool known = !Ovix::Core::BuildInfo::AppVersion().empty();
    _versionLabel->Owner().SetActive(known);
    if (known) {
        _versionLabel->SetText(VersionText());
    }
}

void Options::OnEnable() {
    // The values are set silently because they come from the settings themselves: filling in the
    // controls is not a change by the player, and ToggleModified() should not run for it.
    _audioToggle->SetValueSilently(App::AudioEnabled());
    _musicToggle->SetValueSilently(App::MusicEnabled());
    _bloodToggle->SetValueSilently(Parental::BloodOn());
    _invertYToggle->SetValueSilently(App::InvertYAxis());
    _hapticFeedbackToggle->SetValueSilently(App::HapticShooter()->IsEnabled());
    _hapticFeedbackGroup->SetActive(App::HapticShooter()->IsAvailable());
    // The pending choice starts again from the renderer's level each time the window is enabled.
    _selectedGraphics = engine::Rendering::Get().QualityLevel();
    ShowMusicRow();
    ShowGraphics();
    ShowControl();
}

void Options::OnDisable() {
    Window::OnDisable();
    // Cycling all the way round to the starting level leaves nothing to commit. The window can
    // also be disabled while the application is being torn down, so App is tested before its
    // quality object is used.
    if (_selectedGraphics != engine::Rendering::Get().QualityLevel() && App::IsValid()) {
        App::Quality()->SetPersistentQuality(_selectedGraphics);
    }
}

void Options::ToggleModified() {
    // The sender is found by comparison. A toggle that matches none of the five changes no setting
    // and only refreshes the music row.
    const engine::Ref<widgets::Toggle> toggle = widgets::Toggle::Current();
    if (toggle == _audioToggle) {
        App::SetAudioEnabled(toggle->Value());
    } else if (toggle == _musicToggle) {
        App::SetMusicEnabled(toggle->Value());
    } else if (toggle == _bloodToggle) {
        Parental::SetBloodOn(toggle->Value());
    } else if (toggle == _invertYToggle) {
        App::SetInvertYAxis(toggle->Value());
    } else if (toggle == _hapticFeedbackToggle) {
        App::HapticShooter()->SetIsEnabled(toggle->Value());
    }
    ShowMusicRow();
}

// Music depends on audio as a whole: with audio off, the row is faded and its toggle disabled, but
// the music setting itself is left as it was.
void Options::ShowMusicRow() const {
    _musicFade->SetActive(!App::AudioEnabled());
    _musicToggle->SetEnabled(App::AudioEnabled());
}

void Options::OnCicleGraphics() {
    // Wraps round: with three texts, level 2 goes to (2 + 1) % 3 = 0. The list must not be empty,
    // since its size is the divisor.
    _selectedGraphics = (_selectedGraphics + 1) % static_cast<int>(_qualityLevelsText.size());
    ShowGraphics();
}

void Options::ShowGraphics() const {
    // The texts are indexed by quality level, so the list needs an entry for every level the
    // renderer can report; at() throws past the end.
    _labelGraphics->SetKey(_qualityLevelsText.at(_selectedGraphics).key);
}

void Options::SelectControl(bool touch) {
    // ShowControl() reads the choice back from App, so it has to be stored first.
    App::SetUseTouchControl(touch);
    ShowControl();
    App::SaveGame();
}

void Options::ShowControl() const {
    // Leaves exactly one of a button's two looks active. The calls below pass opposite values, so
    // one button is always shown as selected and the other not.
    const auto show = [](const Looks& looks, bool selected) {
        looks.at(0)->SetActive(!selected);
        looks.at(1)->SetActive(selected);
    };
    show(_controlTouchButton, App::UseTouchControl());
    show(_controlAccelButton, !App::UseTouchControl());
}

void Options::RestorePurchases() {
    App::Store()->RestoreIapPurchases();
}

void Options::OnCustomerSupportPressed() {
    App::CustomerSupport().Show("options");
}

void PrivacyPolicy::Describe(engine::Type<PrivacyPolicy>& type) {
    type.Method("Show", &PrivacyPolicy::Show);
    type.Method("ShowTos", &PrivacyPolicy::ShowTos);
    type.Method("OpenPolicyLink", &PrivacyPolicy::OpenPolicyLink);
    type.Method("OpenTermsLink", &PrivacyPolicy::OpenTermsLink);
}

void PrivacyPolicy::Show() {
    // The host is read from the service settings at each press, while the path is fixed here.
    engine::Java::OpenLink("https://" + ServiceSettings::Current().websiteHost + "/games/quorrel/legal/privacy");
}

void PrivacyPolicy::ShowTos() {
    engine::Java::OpenLink("https://" + ServiceSettings::Current().websiteHost + "/games/quorrel/legal/tos");
}

void PrivacyPolicy::OpenPolicyLink() {
    engine::Java::OpenLink(ZanthoDovkUtilsForAndroid::getPolicyLink());
}

void PrivacyPolicy::OpenTermsLink() {
    engine::Java::OpenLink(ZanthoDovkUtilsForAndroid::getTermsLink());
}

}  // namespace quorrel::Menu
