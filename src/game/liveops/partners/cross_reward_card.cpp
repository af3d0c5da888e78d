/*
 * Runs the partner-game card of the buy-energy window, from choosing a game to paying its reward.
 * When the window is about to show, the view has the card pick a game; a press opens that game
 * through the interactor and dismisses the window. When the app regains focus with a reward
 * pending, the view shows the popup, and collecting there grants the energy and starts that
 * partner's day of waiting. The wait lives in the stored settings, so the card works out
 * availability from them each time it is asked.
 */
#include "game/liveops/partners/cross_reward_card.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/campaign/rewards_data.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/promotion_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/energy/buy_energy.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<CrossRewardCard, CrossRewardPopup, Menu::CrossRewardTestEnabler,
                         ModulesVantor::CrossRewards::CrossRewardAdvertiserView>
    registered;

// Both the stored times and the checks against them use this one clock, in UTC.
engine::DateTime Now() {
    return App::DateTime().UtcNow();
}

}  // namespace

void CrossRewardGameData::Describe(engine::Type<CrossRewardGameData>& type) {
    type.Field("gameName", &CrossRewardGameData::_gameName).Required();
    type.Field("gameTexture", &CrossRewardGameData::_gameTexture);
    type.Field("priority", &CrossRewardGameData::_priority);
    type.Field("appId", &CrossRewardGameData::appId).Required();
    type.Field("appBundle", &CrossRewardGameData::appBundle).Required();
}

// Text that is missing or does not parse gives the minimum date, so that game counts as available
// at once.
engine::DateTime CrossRewardGameData::NextRewardTime() const {
    const std::string stored = engine::Settings().GetString(nextRewardTimeKey());
    const std::optional<engine::DateTime> date =
        stored.empty() ? std::nullopt : engine::TryParseRoundTripDateTime(stored);
    return date ? date->ToUniversalTime() : engine::DateTime::MinValue();
}

bool CrossRewardGameData::IsAvailable() const {
    return Now() >= NextRewardTime();
}

engine::TimeSpan CrossRewardGameData::TimeUntilAvailable() const {
    return IsAvailable() ? engine::TimeSpan::Zero() : NextRewardTime() - Now();
}

// A reward paid on Monday at 10:00 makes the game available again on Tuesday from 10:00 exactly,
// since IsAvailable accepts an equal time. The date is marked as UTC before it is written, to
// match NextRewardTime, which converts what it reads to universal time.
void CrossRewardGameData::OnRewardApplied() const {
    engine::Settings().SetString(nextRewardTimeKey(),
                                 VantorUtils::Serialize(Now().AddDays(1).WithKind(engine::DateTimeKind::Utc)));
    SaveStoredSettings();
    Analytics::CrossReward::RewardReceived(_gameName.key);
}

void CrossRewardCard::Describe(engine::Type<CrossRewardCard>& type) {
    type.Field("gameImage", &CrossRewardCard::_gameImage).Required();
    type.Field("playButton", &CrossRewardCard::_playButton).Required();
    type.Field("buttonText", &CrossRewardCard::_buttonText).Required();
    type.Field("crossRewardGames", &CrossRewardCard::_crossRewardGames);
}

// With no games listed the card is left as it is, which means hidden if nothing has shown it since
// the view's OnCreate.
void CrossRewardCard::SelectCrossRewardGame() {
    if (_crossRewardGames.empty()) {
        return;
    }
    // These are pointers into _crossRewardGames, and the chosen one stays in _currCrossRewardGame
    // afterwards. Changing that vector later would leave the card with a dangling pointer.
    std::vector<const CrossRewardGameData*> games;
    for (const CrossRewardGameData& game : _crossRewardGames) {
        games.push_back(&game);
    }
    std::vector<const CrossRewardGameData*> available;
    std::ranges::copy_if(games, std::back_inserter(available), &CrossRewardGameData::IsAvailable);
    // The lowest number wins and ties keep the listed order: with priorities 2, 1, 1, all
    // available, the second game is chosen. When none is available, the sort by next reward time
    // below decides instead.
    std::ranges::stable_sort(available, {}, &CrossRewardGameData::Priority);
    std::ranges::stable_sort(games, {}, &CrossRewardGameData::NextRewardTime);
    const CrossRewardGameData* chosen = available.empty() ? games.front() : available.front();
    SetCrossPromoGame(chosen);
    // This has to follow SetCrossPromoGame, which turns the button on and writes the play text; in
    // the other order the waiting message would be overwritten.
    if (!chosen->IsAvailable()) {
        DisableCrossReward(chosen->TimeUntilAvailable());
    }
}

// Without a game it returns false and changes nothing on the card.
bool CrossRewardCard::SetCrossPromoGame(const CrossRewardGameData* game) {
    if (!game) {
        return false;
    }
    // An earlier choice may have been a waiting game that turned the button off, so it is turned
    // on again here.
    if (!_isEnabled) {
        EnableCrossReward();
    }
    Owner().SetActive(true);
    _currCrossRewardGame = game;
    _gameImage->SetTexture(game->GameTexture());
    _buttonText->SetText(Localization::Format("PlayCrossRewardGame", Localization::Get(game->GameName())));
    return true;
}

// Restores the button but not its text, which still holds the waiting message until
// SetCrossPromoGame writes a new one.
void CrossRewardCard::EnableCrossReward() {
    _isEnabled = true;
    _playButton->SetEnabled(true);
}

void CrossRewardCard::DisableCrossReward(engine::TimeSpan timeToNextReward) {
    _isEnabled = false;
    _playButton->SetEnabled(false);
    _buttonText->SetText(GetCrossPromoUnavailableMessage(timeToNextReward));
}

std::string CrossRewardCard::GetPluralOrSingular(int unit, const std::string& singular, const std::string& plural) {
    return unit == 1 ? singular : plural;
}

// Smaller units are dropped, not rounded: 1 day and 5 hours reads as 1 with "Day", and 3 hours and
// 50 minutes as 3 with "Hours". The units must stay ordered from largest to smallest, because the
// first one above 0 is taken.
std::string CrossRewardCard::GetCrossPromoUnavailableMessage(engine::TimeSpan left) {
    const struct {
        int value;
        const char* singular;
        const char* plural;
    } units[] = {{left.Days(), "Day", "Days"},
                 {left.Hours(), "Hour", "Hours"},
                 {left.Minutes(), "Minute", "Minutes"},
                 {left.Seconds(), "Second", "Seconds"}};
    // Under a second, no unit is above 0: it then reads as 0 seconds.
    const auto* unit = std::ranges::find_if(units, [](const auto& unit) { return unit.value > 0; });
    if (unit == std::end(units)) {
        unit = &units[3];
    }
    return Localization::Format("CrossPromoNextPromoTime", unit->value,
                                Localization::Get(GetPluralOrSingular(unit->value, unit->singular, unit->plural)));
}

std::string CrossRewardCard::GetCurrentGameName() const {
    return _currCrossRewardGame ? _currCrossRewardGame->GameName() : "";
}

// Looks the game up by the id that the library reports, not by the current card, which may show
// another partner by the time the reward is collected.
void CrossRewardCard::OnRewardApplied(const std::string& advertisedAppId) {
    const auto game = std::ranges::find(_crossRewardGames, advertisedAppId, &CrossRewardGameData::AppId);
    if (game == _crossRewardGames.end()) {
        engine::Log::Error("Couldn't found cross reward app with name: {}", advertisedAppId);
        return;
    }
    game->OnRewardApplied();
}

void CrossRewardPopup::Describe(engine::Type<CrossRewardPopup>& type) {
    type.Base<RewardsPopup>();
    type.Field("labelEnergies", &CrossRewardPopup::_labelEnergies).Required();
}

void CrossRewardPopup::Show(int energies, std::function<void()> onCollect) {
    RewardsPopup::Show(std::move(onCollect));
    _labelEnergies->SetText(std::to_string(energies));
}

void Menu::CrossRewardTestEnabler::Describe(engine::Type<CrossRewardTestEnabler>& type) {
    type.Base<ABTestEnabler>();
}

}  // namespace quorrel

namespace quorrel::ModulesVantor::CrossRewards {

void CrossRewardAdvertiserView::Describe(engine::Type<CrossRewardAdvertiserView>& type) {
    type.Field("crossRewardPopup", &CrossRewardAdvertiserView::_crossRewardPopup).Required();
    type.Field("buyEnergy", &CrossRewardAdvertiserView::_buyEnergy).Required();
    type.Field("crossRewardCard", &CrossRewardAdvertiserView::_crossRewardCard).Required();
    type.Method("OnCardPressed", &CrossRewardAdvertiserView::OnCardPressed);
}

void CrossRewardAdvertiserView::OnCreate() {
    _crossRewardCard->Owner().SetActive(false);
}

// If the application has no interactor yet, one handed over through
// SetCrossRewardAdvertiserInteractor stays in use. The window's handlers added here are removed in
// OnDisable, so enabling again does not double them.
void CrossRewardAdvertiserView::OnEnable() {
    if (App::CrossRewardAdvertiserInteractor.Exists()) {
        _interactor = App::CrossRewardAdvertiserInteractor.Shared();
    }
    _buyEnergy->WillShow.Add(this, &CrossRewardAdvertiserView::ChooseCrossRewardCard);
    _buyEnergy->WillDismiss.Add(this, &CrossRewardAdvertiserView::OnBuyEnergyDismiss);
}

void CrossRewardAdvertiserView::OnDisable() {
    _buyEnergy->WillShow.RemoveAll(this);
    _buyEnergy->WillDismiss.RemoveAll(this);
}

// Coming back from a partner game gives the app focus again, which is the moment to look for a
// reward. A pending reward is shown even when the test is off.
void CrossRewardAdvertiserView::OnFocus(bool focused) {
    if (focused && App::IsInGame() && HasPendentReward()) {
        ShowRewardPopup();
    }
}

void CrossRewardAdvertiserView::ChooseCrossRewardCard(Menu::Window&) {
    if (!CrossRewardEnabled()) {
        return;
    }
    _crossRewardCard->SelectCrossRewardGame();
    // A card that is still waiting is shown but not logged as available.
    if (const CrossRewardGameData* game = _crossRewardCard->CurrentCrossRewardGame(); game && game->IsAvailable()) {
        Analytics::CrossReward::ShowedAvailableCrossRewardCard(game->GameName());
    }
}

void CrossRewardAdvertiserView::OnCardPressed() {
    const CrossRewardGameData* game = _crossRewardCard->CurrentCrossRewardGame();
    if (!game || !_interactor) {
        return;
    }
    // Set before Dismiss, so that OnBuyEnergyDismiss does not log this closing as one without a
    // click.
    _wasCardClicked = true;
    _interactor->OpenCrossPromoApp(game->AppId(), game->AppBundle());
    _buyEnergy->Dismiss();
    Analytics::CrossReward::ClickedCrossRewardCard(game->GameName());
}

void CrossRewardAdvertiserView::OnBuyEnergyDismiss(Menu::Window&) {
    const CrossRewardGameData* game = _crossRewardCard->CurrentCrossRewardGame();
    if (game && !_wasCardClicked && game->IsAvailable() && CrossRewardEnabled()) {
        Analytics::CrossReward::ClosedWithoutClicking(game->GameName());
    }
    // Cleared on each dismissal, so a click counts only for the opening in which it happened.
    _wasCardClicked = false;
}

// The popup shows the amount first, and the library is asked to collect only when the player does.
// Closing it without collecting leaves TryCollect uncalled.
void CrossRewardAdvertiserView::ShowRewardPopup() {
    if (!_interactor) {
        return;
    }
    _isShowingPopup = true;
    const RewardsData::Info reward = CrossRewardAdvertiserInteractor::GetCrossPromoReward();
    // The same popup serves each reward, so the handler from the last showing is removed before a
    // new one is added.
    _crossRewardPopup->Dismissed.RemoveAll(this);
    _crossRewardPopup->Dismissed.Add(this, [this](Menu::Window&) { _isShowingPopup = false; });
    _crossRewardPopup->Show(reward.Energy(), [this, reward] {
        // When the library refuses, no energy is granted and no partner starts to wait. The
        // partner's id is asked for only after a successful collection, as the interface requires.
        if (_interactor->TryCollect()) {
            App::User()->ApplyReward(reward);
            _crossRewardCard->OnRewardApplied(_interactor->GetAdvertisedAppId());
        }
        _isShowingPopup = false;
    });
}

}  // namespace quorrel::ModulesVantor::CrossRewards
