/*
 * Runs the gear store's main screen: it fades the screen in, waits for the gear bundle, reveals
 * the character and opens the equip screen for the slot pressed. GearStoreMain drives the flow;
 * cached content, a finished download and a ready bundle all lead to InitStore, which refreshes
 * the equip window and starts the delayed reveal. GearStoreViewer keeps the rating, the mod slot
 * count and the character view in step with GearManager and the equip window's selection. Two
 * flags, _isOnView and _hasShowedAnim, decide whether a return to the screen fades in again.
 * Handlers that can run during shutdown ask App::IsValid before touching the managers.
 */
#include "game/gear/store/gear_store_main.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/store/gear_store_equip_screen.h"
#include "game/gear/store/gear_view.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/panel.h"

namespace quorrel::Menu::Gear {
namespace {

// A constant at namespace scope, so its constructor runs during static initialisation.
// GearPlayerInfo is not listed because it is a plain part of GearStoreViewer, described through
// that class's playerInfo field.
const engine::Registered<GearSlotButton, GearStoreViewer, GearStoreMain> registered;

using Player::Gear::GearManager;
using Player::Gear::GearTutorialSteps;

/// Narrower than this, the screen is a tablet's.
constexpr float TabletAspect = 1.4f;
constexpr float RevealDelay = 1.0f;  // seconds

}  // namespace

void GearPlayerInfo::Describe(engine::Type<GearPlayerInfo>& type) {
    type.Field("gearRatingLabel", &GearPlayerInfo::_gearRatingLabel).Required();
    // Optional, unlike the rating label: UpdatePlayerInfo tests this one for null and uses the
    // other without a test.
    type.Field("modSlotsNumberLabel", &GearPlayerInfo::_modSlotsNumberLabel);
}

void GearSlotButton::Describe(engine::Type<GearSlotButton>& type) {
    type.Field("slot", &GearSlotButton::_slot);
    type.Field("buttonLabel", &GearSlotButton::_buttonLabel).Required();
    type.Field("ipadFontSize", &GearSlotButton::_ipadFontSize);
    type.Method("OnPressedButton", &GearSlotButton::OnPressedButton);
}

void GearSlotButton::OnCreate() {
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        _buttonLabel->SetText(engine::ToUpper(widgets::Localization::Get(manager->GearSlotToLocalizationKey(_slot))));
    }
    // The casts matter: dividing the integers would turn 2048 by 1536 into 1 and 1920 by 1080 into
    // 1 as well, so every landscape screen short of 2:1 would pass for a tablet.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // 2048 by 1536 gives about 1.33 and takes the tablet size; 1920 by 1080 gives about 1.78 and
    // keeps the label's own. A font size of 0 also leaves the label as it is.
    if (aspect < TabletAspect && _ipadFontSize > 0) {
        _buttonLabel->SetFontSize(_ipadFontSize);
    }
}

void GearStoreViewer::Describe(engine::Type<GearStoreViewer>& type) {
    type.Base<Window>();
    type.Field("gearStoreEquipWindow", &GearStoreViewer::_gearStoreEquipWindow).Required();
    type.Field("playerInfo", &GearStoreViewer::_playerInfo);
    type.Field("gearView", &GearStoreViewer::_gearView).Required();
    type.Field("gearRatingKey", &GearStoreViewer::_gearRatingKey).Required();
    type.Field("availableModSlotsKey", &GearStoreViewer::_availableModSlotsKey).Required();
}

void GearStoreViewer::OnEnable() {
    Window::OnEnable();
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        // Each handler is removed before it is added, so enabling twice without a disable in
        // between still leaves a single subscription and a single update per event.
        manager->GearRatingChanged.Remove(this, &GearStoreViewer::OnRatingChanged);
        manager->GearRatingChanged.Add(this, &GearStoreViewer::OnRatingChanged);
        manager->EquippedGearChanged.Remove(this, &GearStoreViewer::OnEquippedGearChanged);
        manager->EquippedGearChanged.Add(this, &GearStoreViewer::OnEquippedGearChanged);
    }
    _gearStoreEquipWindow->SelectedGearItemUiChanged.Remove(this, &GearStoreViewer::OnSelectedGearItemUiChanged);
    _gearStoreEquipWindow->SelectedGearItemUiChanged.Add(this, &GearStoreViewer::OnSelectedGearItemUiChanged);
    UpdatePlayerInfo();
}

void GearStoreViewer::OnDisable() {
    Window::OnDisable();
    _gearStoreEquipWindow->SelectedGearItemUiChanged.Remove(this, &GearStoreViewer::OnSelectedGearItemUiChanged);
    // The equip window belongs to the scene and is unsubscribed regardless, but the manager is
    // reached through App, which may already be gone when the game shuts down.
    if (App::IsValid()) {
        if (const engine::Ref<GearManager> manager = App::GearManager()) {
            manager->GearRatingChanged.Remove(this, &GearStoreViewer::OnRatingChanged);
            manager->EquippedGearChanged.Remove(this, &GearStoreViewer::OnEquippedGearChanged);
        }
    }
}

void GearStoreViewer::OnRatingChanged(int /*rating*/) {
    UpdatePlayerInfo();
}

void GearStoreViewer::OnEquippedGearChanged(GearSlot slot, GearData* gear) {
    // A null gear means the slot was emptied: the view is still reset, but nothing glows.
    UpdateGearView(slot, gear, gear != nullptr);
}

void GearStoreViewer::OnSelectedGearItemUiChanged(GearItemUi& item) {
    _gearView->PreviewGear(item.GearData());
}

// The gear is only tested for null and never handed to the view, which gets just the slot. The
// reset comes first so that the glow is applied to the slot's refreshed content.
void GearStoreViewer::UpdateGearView(GearSlot slot, GearData* gear, bool mustGlow) {
    _gearView->ResetEquippedSlot(slot);
    if (mustGlow && gear != nullptr) {
        _gearView->GlowGearSlot(slot);
    }
}

void GearStoreViewer::UpdatePlayerInfo() {
    const engine::Ref<GearManager> manager = App::GearManager();
    // Without a manager the label still gets valid text, showing a rating of 0.
    const int rating = manager ? manager->GearRating() : 0;
    _playerInfo.GearRating().SetText(engine::ToUpper(widgets::Localization::Format(_gearRatingKey, rating)));
    if (widgets::Label* slots = _playerInfo.ModSlotsNumber()) {
        const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
        // The whole label object is hidden when there is no mod manager, so no stale or empty
        // count stays on screen.
        slots->Owner().SetActive(mods != nullptr);
        if (mods) {
            slots->SetText(
                engine::ToUpper(widgets::Localization::Format(_availableModSlotsKey, mods->AvailableModSlotCount())));
        }
    }
}

void GearStoreMain::Describe(engine::Type<GearStoreMain>& type) {
    type.Base<Window>();
    type.Field("rate", &GearStoreMain::_rate);
    type.Field("storeBackground", &GearStoreMain::_storeBackground).Required();
    type.Field("menuControl", &GearStoreMain::_menuControl).Required();
    type.Field("gearStoreEquipScreen", &GearStoreMain::_gearStoreEquipScreen).Required();
    type.Field("gearStoreMainScreen", &GearStoreMain::_gearStoreMainScreen).Required();
    type.Field("gearStoreEquipWindow", &GearStoreMain::_gearStoreEquipWindow).Required();
    type.Field("gearView", &GearStoreMain::_gearView).Required();
    type.Field("gearSlotButtonList", &GearStoreMain::_gearSlotButtonList);
    type.Field("gearPackData", &GearStoreMain::_gearPackData);
    type.Field("gearGachaButton", &GearStoreMain::_gearGachaButton);
    type.Field("bundleDownloadStatus", &GearStoreMain::_bundleDownloadStatus).Required();
    type.Field("fadeObjects", &GearStoreMain::_fadeObjects);
    type.Field("gearStoreViewer", &GearStoreMain::_gearStoreViewer).Required();
    type.Field("tutorialObjects", &GearStoreMain::_tutorialObjects);
    type.Field("tutorialPopups", &GearStoreMain::_tutorialPopups).Required();
    type.Method("UpdateTutorialSteps", &GearStoreMain::UpdateTutorialSteps);
}

void GearStoreMain::OnCreate() {
    Window::OnCreate();
    _panel = Owner().Get<widgets::Panel>();
    for (const engine::Ref<GearSlotButton>& button : _gearSlotButtonList) {
        button->GearSlotButtonPressed.Add(this, &GearStoreMain::OnSlotButtonPressed);
    }
    _gearStoreEquipWindow->WillDismiss.Add(this, &GearStoreMain::OnEquipWindowWillDismiss);
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        _bundleDownloadStatus->SetSelectedBundle(&manager->Downloader());
        if (_gearGachaButton) {
            // The box shows only while the manager's gacha test is on. OnBuyThanksDismissed reads
            // the same switch to decide which piece was just bought.
            _gearGachaButton->SetActive(manager->UseGachaAbTest());
            // The box is sold for diamonds, and thanked for with the piece it gave.
            const engine::Ref<BuyPanel> box = _gearGachaButton->GetInChildren<BuyPanel>(engine::Inactive::Include);
            // Inactive objects are searched too, because the line above may have just switched the
            // button off and the panel would otherwise not be found.
            if (box && _gearPackData) {
                box->SetBuyThanks(_gearStoreEquipWindow->PopupList().BuyThanksPopup());
                box->Set(_gearPackData.Pointer(), 1, BuyPanel::Options::Hard);
            }
        }
    }
    App::Bundles()->BundleReady.Add(this, &GearStoreMain::OnBundleReady);
    // The model stays hidden until ShowCharacter turns it on, after the bundle has arrived and the
    // reveal delay has passed.
    _gearView->Model().Owner().SetActive(false);
    _menuControl->ScreenChanged.Add(this, &GearStoreMain::OnScreenChanged);
}

void GearStoreMain::OnEnable() {
    Window::OnEnable();
    _bundleDownloadStatus->OnDownloadDone.Add(this, &GearStoreMain::OnDownloadDone);
    if (const engine::Ref<BuyThanks> thanks = _gearStoreEquipWindow->PopupList().BuyThanksPopup()) {
        thanks->Dismissed.Remove(this, &GearStoreMain::OnBuyThanksDismissed);
        thanks->Dismissed.Add(this, &GearStoreMain::OnBuyThanksDismissed);
    }
    Start(FadeIn());
}

engine::Routine GearStoreMain::FadeIn() {
    // Runs on every enable, even when the fade itself is skipped below.
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->Cache();
    }
    // OnScreenChanged keeps this flag set while the player moves between the main and equip
    // screens, so coming back from a slot does not fade again. Any other screen clears it.
    if (_hasShowedAnim) {
        co_return;
    }
    _hasShowedAnim = true;
    _isOnView = true;
    _gearStoreViewer->Show();
    float alpha = 0.0f;
    float elapsed = 0.0f;
    for (const engine::Ref<engine::SceneObject>& object : _fadeObjects) {
        object->SetActive(true);
    }
    // The backdrop keeps its own hue and fades in with the panel.
    const engine::Ref<engine::Material> backdrop = _storeBackground->SharedMaterial();
    engine::Color shade = backdrop ? backdrop->GetColor("_Color") : engine::Colors::White;
    while (alpha < 1.0f) {
        // The rate is the inverse of the fade's length in seconds: at a rate of 2 the fade lasts
        // about half a second, whatever the frame rate. The clamp makes the last step land on
        // exactly 1, which ends the loop.
        elapsed += engine::Time::Delta() * _rate;
        alpha = engine::Clamp01(elapsed);
        if (backdrop) {
            shade.a = alpha;
            backdrop->SetColor("_Color", shade);
        }
        if (_panel) {
            _panel->SetAlpha(alpha);
        }
        // Waits a frame between steps; without it the loop would run through within a single frame
        // and no fade would be seen.
        co_await engine::NextFrame();
    }
}

void GearStoreMain::OnLateEnable() {
    _gearView->Owner().SetActive(true);
    _gearView->ResetView();
    UpdateTutorialSteps();
    Window::OnLateEnable();
    // The bundle may be here already, in which case nothing will announce it.
    if (const engine::Ref<GearManager> manager = App::GearManager(); manager && manager->IsBundleCached()) {
        OnDownloadDone();
    }
}

void GearStoreMain::OnDownloadDone() {
    const engine::Ref<GearManager> manager = App::GearManager();
    // The signal alone is not enough: the store is set up only once the manager confirms that the
    // bundle is cached.
    if (manager && manager->IsBundleCached()) {
        InitStore();
    }
}

void GearStoreMain::OnBundleReady(const std::string& name) {
    // Every finished bundle is announced here, so those with a name other than the first gear
    // bundle's are ignored.
    if (name == GearManager::BundleName.front()) {
        InitStore();
    }
}

// Can run more than once per visit, since several signals lead here. Repeating it is harmless to
// the character, as ShowCharacter only sets states that may already be set.
void GearStoreMain::InitStore() {
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    manager->RequestBundle();
    _gearStoreEquipWindow->UpdateUi();
    Start(Reveal());
    // Refreshes each worn slot without a glow, since nothing has just been bought or put on. The
    // glow reset at the end clears whatever an earlier visit left lit.
    for (const auto& [slot, gear] : manager->EquippedGear()) {
        _gearStoreViewer->UpdateGearView(slot, gear.Pointer(), false);
    }
    UpdateTutorialSteps();
    _gearView->ResetGlowOnAllSlots();
}

engine::Routine GearStoreMain::Reveal() {
    // Set before the wait so that OnDisable can tell a reveal was cut short and finish it at once.
    _revealPending = true;
    co_await engine::Seconds(RevealDelay);
    ShowCharacter();
}

void GearStoreMain::ShowCharacter() {
    _revealPending = false;
    _bundleDownloadStatus->Owner().SetActive(false);
    _gearView->Owner().SetActive(true);
    _gearView->Model().Owner().SetActive(true);
}

void GearStoreMain::OnScreenChanged(Screen& screen) {
    // Returning from the equip screen finds _isOnView set and changes nothing. Equip sets both
    // flags; any other screen clears both, so the next enable plays the fade.
    if (_isOnView && &screen == _gearStoreMainScreen.Pointer()) {
        return;
    }
    const bool equip = &screen == _gearStoreEquipScreen.Pointer();
    _isOnView = equip;
    _hasShowedAnim = equip;
}

void GearStoreMain::OnSlotButtonPressed(GearSlot slot) {
    // The view turns to the slot first, so a slot without a button in the list still moves the
    // view but opens nothing.
    _gearView->SetView(slot);
    const auto button =
        std::ranges::find_if(_gearSlotButtonList, [&](const auto& each) { return each->Slot() == slot; });
    if (button == _gearSlotButtonList.end()) {
        return;
    }
    // Naming Window skips this class's own Dismiss, which would put the top bar back to its
    // default state although the player is staying inside the store.
    Window::Dismiss(false);
    _menuControl->ShowScreen(_gearStoreEquipScreen);
    _gearStoreEquipWindow->InitUi(slot);
}

void GearStoreMain::OnEquipWindowWillDismiss(Window& /*window*/) {
    // Selecting an item only previews it on the character, so the slots are reset when the equip
    // window closes.
    _gearView->ResetAllSlots();
}

void GearStoreMain::OnBuyThanksDismissed(Window& /*window*/) {
    if (!App::IsValid()) {
        return;
    }
    const engine::Ref<GearManager> manager = App::GearManager();
    GearData* gear = nullptr;
    // With the gacha test on, the piece is the one the box awarded, which need not be the one
    // selected in the equip window. Without it, the selection is what was bought. Either may be
    // null, and then nothing glows.
    if (manager && manager->UseGachaAbTest()) {
        gear = _gearPackData ? _gearPackData->AwardedGear().Pointer() : nullptr;
    } else {
        gear = _gearStoreEquipWindow->SelectedGearData();
    }
    if (gear != nullptr) {
        _gearStoreViewer->UpdateGearView(gear->Slot(), gear, true);
    }
}

void GearStoreMain::OnDisable() {
    if (const engine::Ref<BuyThanks> thanks = _gearStoreEquipWindow->PopupList().BuyThanksPopup()) {
        thanks->Dismissed.Remove(this, &GearStoreMain::OnBuyThanksDismissed);
    }
    _gearView->ResetGlowOnAllSlots();
    // A slot chosen within the reveal's delay hides this screen, which ends the reveal: the equip screen shows the
    // character all the same.
    if (_revealPending) {
        ShowCharacter();
    }
    Window::OnDisable();
}

void GearStoreMain::OnDestroy() {
    _bundleDownloadStatus->OnDownloadDone.Remove(this, &GearStoreMain::OnDownloadDone);
    _menuControl->ScreenChanged.Remove(this, &GearStoreMain::OnScreenChanged);
    _gearStoreEquipWindow->WillDismiss.Remove(this, &GearStoreMain::OnEquipWindowWillDismiss);
    if (App::IsValid()) {
        App::Bundles()->BundleReady.Remove(this, &GearStoreMain::OnBundleReady);
    }
}

void GearStoreMain::Dismiss(bool instant) {
    // Leaving the store for good also resets the top bar, which OnSlotButtonPressed deliberately
    // avoids.
    TopBarUI::SetViewState(GameMode::Default);
    Window::Dismiss(instant);
}

void GearStoreMain::UpdateTutorialSteps() {
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    if (_tutorialObjects.empty()) {
        engine::Log::Error("missing tutorial info");
    }
    // Everything is hidden first, so a step other than gearTypeSelect leaves no hint showing from
    // an earlier call.
    for (const engine::Ref<engine::SceneObject>& object : _tutorialObjects) {
        object->SetActive(false);
    }
    engine::Log::Info("calling update tutorial");
    GearTutorialSteps step = manager->CurrentTutorialStep();
    // A player who reaches this screen before or during the menu hint is moved straight on to the
    // popup step. The new step is saved in the manager and kept in the local variable, so the
    // check that follows shows the popup in this same call.
    if (step == GearTutorialSteps::menuHint || step == GearTutorialSteps::notStarted) {
        step = GearTutorialSteps::gearScreenPopUp;
        manager->SetCurrentTutorialStep(step);
    }
    if (step == GearTutorialSteps::gearScreenPopUp) {
        _tutorialPopups->ShowGearsIntroTutorial(*this);
    }
    if (step == GearTutorialSteps::gearTypeSelect) {
        for (const engine::Ref<engine::SceneObject>& object : _tutorialObjects) {
            object->SetActive(true);
        }
    }
}

}  // namespace quorrel::Menu::Gear
