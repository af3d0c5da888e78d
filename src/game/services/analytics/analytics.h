#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "game/services/analytics/event_type.h"

namespace quorrel::ModulesVantor::AnalyticsVantorWrapper {
class IAnalytics;
}

/// The game's analytics. Features call the catalogue, one function to an event, in the `*_events.h` headers beside this
/// one; those send through the functions here to the one installed sink. Main thread only.
namespace quorrel::Analytics {

using ModulesVantor::AnalyticsVantorWrapper::IAnalytics;
/// For writing an event's parameters in place.
using Parameters = engine::Json::Object;

/// Makes the facade's object, or binds the one that a soft restart has kept to the new root's profile.
void CreateSingleton();

/// The sink. While there is none, events are dropped.
const std::shared_ptr<IAnalytics>& ToolsAnalytics();
void SetToolsAnalytics(std::shared_ptr<IAnalytics> sink);

/// `parameters` is an object, or null for none.
void Send(const std::string& eventId, engine::Json parameters = {}, bool timed = false);
void Send(EventType event, engine::Json parameters = {});

/// Sends "OneTime_" and the name, with both sets of parameters, once to an install and set of unique parameters.
void LogOneTimeEvent(const std::string& eventName, const engine::Json& uniqueParams = {},
                     const engine::Json& otherParams = {});
/// The stored setting that remembers such an event.
std::string EventIdForOneTimeEvent(const std::string& eventName, const engine::Json& uniqueParams);

/// Sets a lasting attribute of the user. An empty key or a null value is ignored.
void UpdateUserAttribute(const std::string& key, const engine::Json& value);
/// Records the group as an attribute and, unless it is -1, as an event.
void SetABTestGroup(const std::string& name, int group);

/// Whether the install is known to be older than 60 days.
bool IsHardCore();

/// For a crash reporter.
std::string RequestAppVersion();
engine::Json CreateBaseDictionary();

/// Adds to a counter in the stored settings, and gives its new value.
int AddToCounter(std::string_view key, int amount = 1);

}  // namespace quorrel::Analytics
