/*
 * Counts up what a won mission paid, line by line, on one of up to three panels. WinChooser
 * switches its panels off at creation, hands the same message and rewards to each, and activates
 * the chosen one when it is enabled itself. That runs the panel's OnEnable, which starts the count
 * only if SetInfo has come before. The panels' Next and Retry are passed on as the chooser's own
 * events. SetInfo locks the top bar and CountRewards unlocks it, so the two belong together.
 */
#include "game/mission/screens/win_mission.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/mission/level_controller.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace quorrel::GameScreen {

const engine::Registered<WinMission, WinChooser> registered;

void WinMission::RewardItem::Describe(engine::Type<RewardItem>& type) {
    type.Field("group", &RewardItem::group).Required();
    type.Field("label", &RewardItem::label).Required();
    type.Field("UILabel", &RewardItem::_UILabel);
    type.Field("UINumber", &RewardItem::_UINumber);
    type.Field("UISprite", &RewardItem::_UISprite);
    type.Field("canDisable", &RewardItem::_canDisable);
    type.Field("disabledTintColor", &RewardItem::_disabledTintColor);
}

void WinMission::RewardItem::Hide() const {
    // A panel need not have every line, and the group of a missing one is null.
    if (group) {
        group->SetActive(false);
    }
}

void WinMission::RewardItem::Disable() const {
    const std::array<widgets::Widget*, 3> parts{_UILabel, _UINumber, _UISprite};
    for (widgets::Widget* part : parts) {
        // The parts are optional in the scene, so a line may have just some of them to tint.
        if (part) {
            part->SetColor(_disabledTintColor);
        }
    }
}

void WinMission::RewardItem::LabelAnimation(int64_t value, float seconds) const {
    group->SetActive(true);
    // Set back to zero at once, so that the count starts there and not at a value left from an
    // earlier showing.
    label->SetNonAnimatedValue(0);
    label->SetValue(value, seconds);
}

void WinMission::Describe(engine::Type<WinMission>& type) {
    type.Field("message", &WinMission::_message).Required();
    type.Field("winSound", &WinMission::_winSound);
    type.Field("winLocalizedSounds", &WinMission::_winLocalizedSounds);
    type.Field("missionReward", &WinMission::_missionReward);
    type.Field("headshotReward", &WinMission::_headshotReward);
    type.Field("subscriptionReward", &WinMission::_subscriptionReward);
    type.Field("totalReward", &WinMission::_totalReward);
    type.Field("labelAnimationTime", &WinMission::_labelAnimationTime);
    type.Field("waitBetweenAnimations", &WinMission::_waitBetweenAnimations);
    type.Field("nextButton", &WinMission::_nextButton).Required();
    // This button, the video button and the video amount belong to some panels only, so they are
    // not required here and are tested for null before use.
    type.Field("subscribeButton", &WinMission::_subscribeButton);
    type.Field("videoButton", &WinMission::_videoButton);
    type.Field("videoReward", &WinMission::_videoReward);
    type.Method("OnNext", &WinMission::OnNext);
    type.Method("OnRetry", &WinMission::OnRetry);
    type.Method("OnWatchVideoButtonPressed", &WinMission::OnWatchVideoButtonPressed);
}

void WinMission::SetInfo(const std::string& message, const RewardsData::Info& rewards) {
    _message->SetText(message);
    for (const RewardItem* line : {&_missionReward, &_headshotReward, &_subscriptionReward, &_totalReward}) {
        line->Hide();
    }
    // Kept for OnEnable, which counts nothing while this is empty.
    _missionRewards = rewards;
    // The video label gets the full sum of this win: with 300 for the mission, 50 for headshots
    // and 100 for the subscription it reads "+ 450". Without a level controller there is no
    // headshot reward to read, and the label keeps its text.
    if (LevelController::Instance()) {
        SetVideoReward(rewards.SoftCurrency() + LevelController::Instance()->HeadshotsReward() +
                       App::SinglePlayerSubscriptionInteractor()->SoftCurrencyReward());
    }
    TopBarUI::SetLocked(true);
}

void WinMission::SetVideoReward(int64_t amount) {
    if (_videoReward) {
        _videoReward->SetText("+ " + engine::Format("{0:N0}", amount));
    }
}

void WinMission::DisableVideoButton() {
    if (_videoButton) {
        _videoButton->SetEnabled(false);
    }
}

void WinMission::OnWatchVideoButtonPressed() {
    App::FinishLevelRewardVideoInteractor()->OnWatchVideoPressed();
}

void WinMission::SetLockButtons(bool locked) {
    _nextButton->SetEnabled(!locked);
    if (_subscribeButton) {
        _subscribeButton->SetEnabled(!locked);
    }
    if (_videoButton) {
        _videoButton->SetEnabled(!locked);
    }
}

void WinMission::OnCreate() {
    App::SinglePlayerSubscriptionInteractor()->OnChanged.Add(this, &WinMission::OnSubscriptionChanged);
}

void WinMission::OnDestroy() {
    // The handler is bound to this panel and has to go before the panel does, unless the app and
    // its interactor have gone first.
    if (App::Instance()) {
        App::SinglePlayerSubscriptionInteractor()->OnChanged.RemoveAll(this);
    }
}

void WinMission::OnSubscriptionChanged() {
    if (_subscribeButton) {
        _subscribeButton->SetEnabled(!App::SinglePlayerSubscriptionInteractor()->IsSubscriber());
    }
}

void WinMission::OnNext() {
    // The back key calls this directly and not through the button, so the lock has to be tested
    // here as well.
    if (_nextButton->Enabled()) {
        Next();
    }
}

void WinMission::OnEnable() {
    Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(),
                                                  _winLocalizedSounds.GetLocalizedSound(_winSound));
    if (_missionRewards) {
        Start(CountRewards());
    }
}

void WinMission::OnDisable() {
    // A panel hidden in the middle of its count could otherwise go on reporting that it counts.
    _counting = false;
}

void WinMission::OnUpdate() {
    // The key that closes a popup must not leave the level too.
    if (engine::Input::WentDown(engine::Key::Escape) && !LevelController::Instance()->Screens()->ShowingPopups()) {
        OnNext();
    }
}

// Each line waits for the one before it to finish, plus a pause. With a pause of 0.5 and an
// animation of 1 second, the mission starts at 0.5, headshots at 2, the subscription at 3.5 and
// the total at 5, and the count ends at 6. When the subscription line is skipped, its wait is
// skipped too: the total starts at 3.5 and the count ends at 4.5.
engine::Routine WinMission::CountRewards() {
    const int64_t mission = _missionRewards->SoftCurrency();
    const int64_t headshots = LevelController::Instance()->HeadshotsReward();
    _counting = true;
    co_await engine::Seconds(_waitBetweenAnimations);
    _missionReward.LabelAnimation(mission, _labelAnimationTime);
    co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
    _headshotReward.LabelAnimation(headshots, _labelAnimationTime);
    const SinglePlayerSubscriptionInteractor& subscription = *App::SinglePlayerSubscriptionInteractor();
    const int64_t subscriber = subscription.SoftCurrencyReward();
    // LabelAnimation uses the group unchecked, so it is tested here. The subscriber's amount goes
    // into the total even when the panel has no line for it.
    if (subscription.CanApplySubscriptionReward() && _subscriptionReward.group) {
        co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
        _subscriptionReward.LabelAnimation(subscriber, _labelAnimationTime);
    } else if (subscription.CanSimulateSubscriptionReward() && _subscriptionReward._canDisable) {
        // What a subscriber would have had, greyed out; the total leaves it out.
        co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
        // Tinted before the line is switched on, so that it does not appear in its normal colours
        // first.
        _subscriptionReward.Disable();
        _subscriptionReward.LabelAnimation(subscription.RawSoftCurrencyReward(), _labelAnimationTime);
    }
    co_await engine::Seconds(_waitBetweenAnimations + _labelAnimationTime);
    // Adds the reward that applies to this player, not the raw one that the greyed line shows.
    _totalReward.LabelAnimation(mission + headshots + subscriber, _labelAnimationTime);
    // The top bar is freed as the total starts to count, while IsCounting stays true for one more
    // animation.
    TopBarUI::SetLocked(false);
    co_await engine::Seconds(_labelAnimationTime);
    _counting = false;
}

void WinChooser::Describe(engine::Type<WinChooser>& type) {
    type.Field("win", &WinChooser::_win).Required();
    type.Field("winWithSubscription", &WinChooser::_winWithSubscription);
    type.Field("winWithVideo", &WinChooser::_winWithVideo);
}

std::vector<engine::Ref<WinMission>> WinChooser::Panels() const {
    std::vector<engine::Ref<WinMission>> panels;
    for (const engine::Ref<WinMission>& panel : {_win, _winWithSubscription, _winWithVideo}) {
        if (panel) {
            panels.push_back(panel);
        }
    }
    return panels;
}

void WinChooser::OnCreate() {
    for (const engine::Ref<WinMission>& panel : Panels()) {
        // Switched off so that only the panel picked by Choose gets enabled, with its sound and
        // its count.
        panel->Owner().SetActive(false);
        panel->Next.Add(this, [this] { Next(); });
        panel->Retry.Add(this, [this] { Retry(); });
    }
}

void WinChooser::SetInfo(const std::string& message, const RewardsData::Info& rewards) {
    for (const engine::Ref<WinMission>& panel : Panels()) {
        panel->SetInfo(message, rewards);
    }
}

void WinChooser::SetLockButtons(bool locked) {
    for (const engine::Ref<WinMission>& panel : Panels()) {
        panel->SetLockButtons(locked);
    }
}

void WinChooser::DisableVideoButton() {
    if (_winWithVideo) {
        _winWithVideo->DisableVideoButton();
    }
}

bool WinChooser::IsCounting() const {
    return std::ranges::any_of(Panels(), [](const engine::Ref<WinMission>& panel) {
        return panel->Owner().ActiveSelf() && panel->IsCounting();
    });
}

WinMission& WinChooser::Choose() const {
    const engine::Ref<FinishLevelRewardVideoInteractor> video = App::FinishLevelRewardVideoInteractor();
    if (video) {
        // The interactor is told of the win before it is asked whether to present. This makes
        // Choose more than a query: another call would report the win again.
        video->OnMissionWin();
        if (video->ShouldPresent() && _winWithVideo) {
            return *_winWithVideo;
        }
    }
    const engine::Ref<LevelData> level = LevelController::Data();
    // The offer needs its panel in the scene, subscriptions switched on, a player who has none,
    // and a known level that is being repeated. If one of these fails, the plain panel shows,
    // which is why that field alone is required.
    const bool offer = _winWithSubscription && SinglePlayerSubscriptionInteractor::IsEnabled() &&
                       !App::SinglePlayerSubscriptionInteractor()->IsSubscriber() && level && level->IsRepetition();
    return offer ? *_winWithSubscription : *_win;
}

}  // namespace quorrel::GameScreen
