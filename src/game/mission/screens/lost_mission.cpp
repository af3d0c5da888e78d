/*
 * Shows why a mission failed, offers a retry, an upgrade or a paid skip, and raises an event for
 * the player's choice. SetInfo and the Show methods fill the screen from outside; enabling it
 * plays the lose sound if music is on and sets the retry buttons by the tutorial flag. It listens
 * for energy changes only while it is enabled.
 */
#include "game/mission/screens/lost_mission.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/buyable.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::GameScreen {
namespace {

const engine::Registered<LostMission> registered;
/// The buy panel's own format for a price that the player cannot pay.
constexpr std::string_view NotEnoughPriceText = "PriceNotEnough";

}  // namespace

void LostMission::Describe(engine::Type<LostMission>& type) {
    type.Field("message", &LostMission::_message).Required();
    type.Field("tip", &LostMission::_tip).Required();
    type.Field("loseSound", &LostMission::_loseSound);
    type.Field("loseLocalizedSounds", &LostMission::_loseLocalizedSounds);
    type.Field("bloodyScreen", &LostMission::_bloodyScreen).Required();
    type.Field("retryButton", &LostMission::_retryButton).Required();
    type.Field("retryButtonNoEnergy", &LostMission::_retryButtonNoEnergy).Required();
    type.Field("upgradeButton", &LostMission::_upgradeButton).Required();
    type.Field("skipButton", &LostMission::_skipButton);
    type.Field("skipPriceLabel", &LostMission::_skipPriceLabel);
    type.Field("screenManager", &LostMission::_screenManager).Required();
    type.Method("OnRetry", &LostMission::OnRetry);
    type.Method("OnUpgrade", &LostMission::OnUpgrade);
    type.Method("OnMenu", &LostMission::OnMenu);
    type.Method("OnSkip", &LostMission::OnSkip);
}

void LostMission::SetInfo(const std::string& message, const std::string& tip) {
    _message->SetText(message);
    if (!tip.empty()) {
        _tip->SetText(tip);
    }
}

void LostMission::SetShowUpgradeButton(bool show) {
    _upgradeButton->SetActive(show && !App::User()->TutorialBlockMenuAccess());
}

void LostMission::ShowSkipButton(IBuyable& item) {
    // A scene may leave the skip button out, and the offer is then dropped silently.
    if (!_skipButton) {
        return;
    }
    _skipButton->SetActive(true);
    BuyPanel()->Set(&item, 1, Menu::BuyPanel::Options::All, widgets::Pivot::Center);
    const std::optional<int64_t> price = item.SoftCurrencyCost();
    // Marked as the buy panel marks a price that the player cannot pay.
    const bool lacking = App::Store()->CanBuy(&item, StoreCurrency::Soft) == BuyResult::FailedNotEnoughCurrency;
    const std::string text = price ? std::to_string(*price) : "";
    // A price of 500 shows as plain 500 when it can be paid, and goes through the PriceNotEnough
    // format when the coins fall short. An item without a soft price gives an empty label,
    // whatever CanBuy answered.
    _skipPriceLabel->SetText(lacking && price ? widgets::Localization::Format(NotEnoughPriceText, text) : text);
}

engine::Ref<Menu::BuyPanel> LostMission::BuyPanel() const {
    return _skipButton ? _skipButton->Get<Menu::BuyPanel>() : nullptr;
}

void LostMission::OnEnable() {
    if (App::MusicEnabled()) {
        const Framework::AudioClipInfo& sound = _loseLocalizedSounds.GetLocalizedSound(_loseSound);
        Get<engine::AudioSource>()->PlayOneShot(sound.Clip(), sound.Volume());
    }
    UpdateRetryButtons();
    // Registered under this object, so that OnDisable can remove it again. The handler ignores the
    // amounts it is given and works the buttons out anew.
    App::User()->EnergyChanged.Add(this, [this](int, int) { UpdateRetryButtons(); });
}

void LostMission::OnDisable() {
    // The app may already be gone, for instance at shutdown, and there is then no user to
    // unsubscribe from.
    if (App::Instance()) {
        App::User()->EnergyChanged.RemoveAll(this);
    }
}

// Both buttons are set from the same flag, so exactly one of them is switched on.
void LostMission::UpdateRetryButtons() {
    const bool inTutorial = App::User()->TutorialBlockMenuAccess();
    _retryButton->SetActive(!inTutorial);
    _retryButtonNoEnergy->SetActive(inTutorial);
}

void LostMission::OnUpdate() {
    // The back key stands in for the menu button, but not over an open popup, where the same press
    // is meant for the popup.
    if (engine::Input::WentDown(engine::Key::Escape) && !_screenManager->ShowingPopups()) {
        Menu();
    }
}

}  // namespace quorrel::GameScreen
