/*
 * Remembers the type, source and product of the last subscription offer and adds them to the
 * events about it. The setters fill one record shared for the run, and the Log functions all go
 * through LogSubscriptionEvent, which reads it. Callers therefore set the record before they log.
 * The view, decline and reward counts are kept apart from it, in the stored settings.
 */
#include "game/services/analytics/subscription_events.h"

#include "engine/base/enums.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/event_type.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"

namespace quorrel::Analytics {
namespace {

struct LastSubscription {
    SubscriptionType type = SubscriptionType::NotSpecified;
    SubscriptionSource source = SubscriptionSource::NotSpecified;
    std::string sku;
};

// Names of the two stored counters. The views point at string literals, which live as long as the
// program, so returning them is fine.
struct Counters {
    std::string_view viewed;
    std::string_view declined;
};

// Only the multiplayer type has its own pair; a single-player offer and one of unspecified type
// share the other.
Counters CountersOfLastType() {
    if (PerRun<LastSubscription>().type == SubscriptionType::MultiplayerSubscription) {
        return {"MultiplayerSubscriptionPopupsViewed", "MultiplayerSubscriptionPopupsDeclined"};
    }
    return {"SubscriptionPopupsViewed", "SubscriptionPopupsDeclined"};
}

void LogSubscriptionEvent(EventType event) {
    const LastSubscription& last = PerRun<LastSubscription>();
    const Counters counters = CountersOfLastType();
    // The counter goes up before it is read below, so a print or a decline is included in the
    // totals it reports. Other events report the totals unchanged.
    if (event == EventType::SubscriptionPrint) {
        AddToCounter(counters.viewed);
    } else if (event == EventType::SubscriptionDeclined) {
        AddToCounter(counters.declined);
    }
    engine::Json parameters = engine::Json::Object();
    parameters.Set("OffersViewed", engine::Settings().GetInt(counters.viewed));
    parameters.Set("TotalDeclines", engine::Settings().GetInt(counters.declined));
    // Outside a mission there may be no controller, and the field is then left out.
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        parameters.Set("LevelStatus", engine::EnumName(level->MissionResult()));
    }
    parameters.Set("ConsecutiveLosses", App::User()->NumberOfConsecutiveLosses());
    parameters.Set("SubscriptionType", engine::EnumName(last.type));
    parameters.Set("SubscriptionSource", engine::EnumName(last.source));
    // The product is known only once a buy button was pressed, so the other events don't carry it.
    if (event == EventType::SubscriptionClick || event == EventType::SubscriptionAccepted) {
        parameters.Set("sku_code", last.sku);
    }
    if (event == EventType::SubscriptionCollectedDailyReward) {
        constexpr std::string_view collected = "MultiplayerSubscriptionTotalRewardsCollected";
        AddToCounter(collected);
        parameters.Set("TotalRewardsCollected", engine::Settings().GetInt(collected));
        const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
            App::MultiplayerSubscriptionInteractor();
        // Saturday and Sunday are sent by name and the other days as "Weekday". Without an
        // interactor the Monday default also gives "Weekday".
        const engine::DayOfWeek day = pass ? pass->CurrentDayOfWeek() : engine::DayOfWeek::Monday;
        const bool weekend = day == engine::DayOfWeek::Saturday || day == engine::DayOfWeek::Sunday;
        parameters.Set("DayOfWeekRewardCollected", weekend ? engine::EnumName(day) : std::string("Weekday"));
    }
    Send(event, AddCurrentLevelDesc(std::move(parameters)));
}

}  // namespace

// The type also picks the counters, so changing it between a print and its decline would count the
// two in different pairs.
void SetLastSubscriptionType(SubscriptionType type) {
    PerRun<LastSubscription>().type = type;
}

void SetLastSubscriptionSource(SubscriptionSource source) {
    PerRun<LastSubscription>().source = source;
}

void SetLastSubscriptionSKU(const std::string& productSKU) {
    PerRun<LastSubscription>().sku = productSKU;
}

SubscriptionType LastSubscriptionType() {
    return PerRun<LastSubscription>().type;
}

SubscriptionSource LastSubscriptionSource() {
    return PerRun<LastSubscription>().source;
}

void LogSubscriptionPrint() {
    LogSubscriptionEvent(EventType::SubscriptionPrint);
}

void LogSubscriptionClick() {
    LogSubscriptionEvent(EventType::SubscriptionClick);
}

void LogSubscriptionAccepted() {
    LogSubscriptionEvent(EventType::SubscriptionAccepted);
}

void LogSubscriptionCollectedDailyReward() {
    LogSubscriptionEvent(EventType::SubscriptionCollectedDailyReward);
}

void LogSubscriptionDeclined() {
    LogSubscriptionEvent(EventType::SubscriptionDeclined);
}

}  // namespace quorrel::Analytics
