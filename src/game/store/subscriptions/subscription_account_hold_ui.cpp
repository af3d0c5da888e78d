/*
 * Decides whether a lapsed subscription calls for a warning, and shows a banner that can lead back
 * to the matching offer. CheckSubscription is the entry: it first asks ShouldWarnPlayer whether
 * the last reminder is old enough, then runs Lapsed for the subscriptions in use. Lapsed both
 * records and answers: for a subscriber it stores the end of the hold, and for others it compares
 * that stored date with the clock. The dates pass through the device's settings as text, so they
 * outlast a session.
 */
#include "game/store/subscriptions/subscription_account_hold_ui.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/settings_file.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/ui/widgets/banner_conflict.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<SubscriptionAccountHoldUI> registered;

constexpr double HoldDays = 30;
constexpr double ReminderHours = 1;

void StoreDate(std::string_view key, engine::DateTime date) {
    const std::string text = engine::ToText(date);
    engine::Log::Info("SubscriptionAccountHold, setting date string ({0}): {1}", key, text);
    engine::Settings().SetString(key, text);
    // Saved at once, so the date is not lost if the game is closed before the settings are next
    // written.
    SaveStoredSettings();
}

std::optional<engine::DateTime> StoredDate(std::string_view key) {
    const std::string text = engine::Settings().GetString(key);
    engine::Log::Info("SubscriptionAccountHold, saved date string ({0}): {1}", key, text);
    return engine::TryParseDateTime(text);
}

}  // namespace

void SubscriptionAccountHoldUI::Describe(engine::Type<SubscriptionAccountHoldUI>& type) {
    type.Base<PopupWindow>();
    type.Field("banner", &SubscriptionAccountHoldUI::banner).Required();
    type.Field("singlePlayerPopup", &SubscriptionAccountHoldUI::singlePlayerPopup);
    type.Field("multiPlayerPopup", &SubscriptionAccountHoldUI::multiPlayerPopup);
}

bool SubscriptionAccountHoldUI::ShouldWarnPlayer() const {
    if (!engine::Settings().HasKey(keyNextSubscriptionRemainderTime)) {
        return true;
    }
    const std::optional<engine::DateTime> next = StoredDate(keyNextSubscriptionRemainderTime);
    // A stored date that does not parse gives false here, while a missing key, handled above,
    // means that no reminder was shown yet and gives true.
    return next && App::DateTime().UtcNow() > *next;
}

bool SubscriptionAccountHoldUI::isShowing() const {
    return Owner().IsActive() || (singlePlayerPopup && singlePlayerPopup->Owner().IsActive()) ||
           (multiPlayerPopup && multiPlayerPopup->Owner().IsActive());
}

bool SubscriptionAccountHoldUI::Lapsed(bool subscriber, engine::DateTime endsAt, std::string_view everKey,
                                       std::string_view holdKey) {
    // Recording happens while the player still subscribes, because the later comparison relies on
    // it. A subscription that ends on day 10 stores day 40, and from its end through day 40 the
    // answer is true.
    if (subscriber) {
        engine::Settings().SetInt(everKey, 1);
        StoreDate(holdKey, endsAt.AddDays(HoldDays));
        return false;
    }
    if (engine::Settings().GetInt(everKey) != 1) {
        return false;
    }
    const std::optional<engine::DateTime> hold = StoredDate(holdKey);
    // Unlike the reminder date, a hold date that does not parse counts as still running.
    return !hold || App::DateTime().UtcNow() <= *hold;
}

void SubscriptionAccountHoldUI::CheckSubscription() {
    // An edition that sells neither subscription has nothing to offer again.
    const bool single = singlePlayerPopup && SinglePlayerSubscriptionInteractor::IsEnabled();
    const bool multi = multiPlayerPopup && Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled();
    if ((!single && !multi) || !ShouldWarnPlayer()) {
        return;
    }
    engine::Ref<BaseSubscriptionPopup> offer;
    if (single) {
        const SinglePlayerSubscriptionInteractor& subscription = *App::SinglePlayerSubscriptionInteractor();
        if (Lapsed(subscription.IsSubscriber(), subscription.EndsAt(), keyHasEverSubscribedSinglePlayer,
                   keyAccountExpireDateSinglePlayer)) {
            offer = singlePlayerPopup;
        }
    }
    // Not an alternative to the block above: both calls of Lapsed must run, since each also
    // records its own subscriber's dates. Coming second, this offer replaces the other when both
    // have lapsed.
    if (multi) {
        const Game::Subscription::MultiplayerSubscriptionInteractor& subscription =
            *App::MultiplayerSubscriptionInteractor();
        if (Lapsed(subscription.IsSubscriber(), subscription.EndsAt(), keyHasEverSubscribedMultiPlayer,
                   keyAccountExpireDateMultiPlayer)) {
            offer = multiPlayerPopup;
        }
    }
    if (!offer) {
        return;
    }
    Show();
    // Stored as soon as the warning shows, not when it is answered, so leaving it by whatever way
    // still starts the hour's pause.
    StoreDate(keyNextSubscriptionRemainderTime, App::DateTime().UtcNow().AddHours(ReminderHours));
    using widgets::Localization::Get;
    banner->SetupAsConflict(
        Get("SubscriptionCancelledOrAccountHold"), Get("Ok"), [this] { Dismiss(); }, Get("SubscriptionOpenPopup"),
        [this, offer] {
            if (offer) {
                offer->Show();
            }
            Dismiss();
        });
}

}  // namespace quorrel::Menu
