/*
 * Shows an arena result with two reward columns, one for a player without the pass and one for a
 * holder. `Setup` lets the base screen fill its own labels, asks the app's interactor whether the
 * player subscribes, writes the doubled rewards and then strikes out the column that does not
 * apply. The order matters, since striking out edits text already in the labels. The video variant
 * wraps the same `Setup`, setting the video flag before it and the video button's state after it.
 */
#include "game/pvp/match/screens/arena_end_screen_subscription.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/ui/widgets/containers.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::GameScreen {

namespace {

const engine::Registered<ArenaEndScreenSubscription> registered;
const engine::Registered<ArenaEndScreenSubscriptionWithVideo> registeredWithVideo;

constexpr int SubscriberRewardFactor = 2;
constexpr std::string_view StruckThrough = "[s]";

/// A column that does not apply is struck through and dimmed; the other is plain and white.
void ShowColumn(widgets::Label& title, const std::vector<widgets::Label*>& values, bool applies,
                const engine::Color& deactivated) {
    const engine::Color color = applies ? engine::Colors::White : deactivated;
    title.SetColor(color);
    for (widgets::Label* value : values) {
        value->SetColor(color);
        if (!applies) {
            // The marker goes in front of the text the label holds now, "120" becoming "[s]120",
            // so the value must be written before this runs. The title is dimmed but gets no
            // marker.
            value->SetText(std::string(StruckThrough) + value->Text());
        }
    }
}

}  // namespace

void ArenaEndScreenSubscription::Describe(engine::Type<ArenaEndScreenSubscription>& type) {
    type.Base<ArenaEndScreen>();
    // `Setup` uses the required references without a check. The popup, the distribute component
    // and the analytics may be absent, and are tested before use.
    type.Field("popup", &ArenaEndScreenSubscription::_popup);
    type.Field("regularUserTitle", &ArenaEndScreenSubscription::_regularUserTitle).Required();
    type.Field("premiumUserTitle", &ArenaEndScreenSubscription::_premiumUserTitle).Required();
    type.Field("baseRewardSubscription", &ArenaEndScreenSubscription::_baseRewardSubscription).Required();
    type.Field("scoreRewardSubscription", &ArenaEndScreenSubscription::_scoreRewardSubscription).Required();
    type.Field("totalRewardSubscription", &ArenaEndScreenSubscription::_totalRewardSubscription).Required();
    type.Field("deactivatedColor", &ArenaEndScreenSubscription::_deactivatedColor);
    type.Field("distributeComponent", &ArenaEndScreenSubscription::_distributeComponent);
    type.Field("premiumButton", &ArenaEndScreenSubscription::_premiumButton).Required();
    type.Field("analytics", &ArenaEndScreenSubscription::_analytics);
    type.Method("OnPremiumButton", &ArenaEndScreenSubscription::OnPremiumButton);
}

void ArenaEndScreenSubscription::Setup(int result, int players, int baseReward, int scoreReward, int deltaElo,
                                       bool hasVideo) {
    // Has to come first: `ShowColumn` below reads and prefixes the base's three reward labels, and
    // text written after it would lose the marker.
    ArenaEndScreen::Setup(result, players, baseReward, scoreReward, deltaElo, hasVideo);
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
        App::MultiplayerSubscriptionInteractor();
    // Without an interactor the player counts as no subscriber.
    const bool subscriber = pass && pass->IsSubscriber();
    if (subscriber) {
        _premiumButton->SetActive(false);
        if (_distributeComponent) {
            _distributeComponent->Reposition();
        }
    }
    // Base 50 and score 30 give 100 and 60, and a total of 160.
    const int base = SubscriberRewardFactor * baseReward;
    const int score = SubscriberRewardFactor * scoreReward;
    _baseRewardSubscription->SetText(std::to_string(base));
    _scoreRewardSubscription->SetText(std::to_string(score));
    _totalRewardSubscription->SetText(std::to_string(base + score));
    // The two calls get opposite flags, so exactly one column is struck through.
    ShowColumn(*_regularUserTitle, {BaseReward().Pointer(), ScoreReward().Pointer(), TotalReward().Pointer()},
               !subscriber, _deactivatedColor);
    ShowColumn(
        *_premiumUserTitle,
        {_baseRewardSubscription.Pointer(), _scoreRewardSubscription.Pointer(), _totalRewardSubscription.Pointer()},
        subscriber, _deactivatedColor);
    // Asked for whatever `hasVideo` says, and after the base's `Setup`, so this call settles the
    // layout.
    ShowButtonLayout(true);
}

void ArenaEndScreenSubscription::OnPremiumButton() {
    if (_analytics) {
        _analytics->UpdateAnalyticsInfo();
    }
    if (_popup) {
        _popup->Show();
    }
}

void ArenaEndScreenSubscriptionWithVideo::Describe(engine::Type<ArenaEndScreenSubscriptionWithVideo>& type) {
    type.Base<ArenaEndScreenSubscription>();
}

void ArenaEndScreenSubscriptionWithVideo::Setup(int result, int players, int baseReward, int scoreReward, int deltaElo,
                                                bool hasVideo) {
    // Set before the inherited `Setup`, so the flag is in place while that runs.
    SetShowVideo(hasVideo);
    ArenaEndScreenSubscription::Setup(result, players, baseReward, scoreReward, deltaElo, hasVideo);
    // The button may be absent. Without a video it is disabled here, not hidden.
    if (VideoButton()) {
        VideoButton()->SetEnabled(hasVideo);
    }
}

}  // namespace quorrel::GameScreen
