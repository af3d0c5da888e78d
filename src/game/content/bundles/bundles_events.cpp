/*
 * Works out which bundles a time-limited event needs and drops those of events other than the
 * current one. An event's group is its own two bundles plus those of its scenery. The scenery may
 * serve other content as well, so uncaching treats the two parts differently.
 */
#include <algorithm>

#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"

namespace quorrel {
namespace {

/// Its missions, and its pictures: a bundle of scenes holds nothing else.
Bundles::Names EventBundleNames(const std::string& eventDataName) {
    return {eventDataName + "Scenes", "TimeLimitedEventPictures" + eventDataName};
}

}  // namespace

BundleGroup Bundles::GetTimeLimitedBundles(const SceneryData& scenery, const std::string& eventDataName) {
    return Remembered("TimeLimitedEvent" + eventDataName, [&] {
        Names names = GetSceneryBundlesNames(scenery.SceneName());
        std::ranges::move(EventBundleNames(eventDataName), std::back_inserter(names));
        return names;
    });
}

// The event's own bundles go at once. The scenery goes through TryUncacheScenery, which keeps it
// while a kept region, an event, PvP or the tournament uses it.
void Bundles::UncacheEvent(const TimeLimitedEventData& event) {
    UncacheBundles(GetBundlesByName(EventBundleNames(event.Name())));
    TryUncacheScenery(event.Scenery().Pointer());
}

void Bundles::UncacheUnusedEvents() {
    const engine::Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    if (!events) {
        return;
    }
    for (const engine::Ref<TimeLimitedEventData>& event : events->AllEvents()) {
        if (event != events->CurrentEvent()) {
            UncacheEvent(*event);
        }
    }
}

}  // namespace quorrel
