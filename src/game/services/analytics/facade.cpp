/*
 * Ties the analytics to the player's profile: it follows energy and the selected level, reports
 * power-up changes and XP rewards, and keeps the lasting user attributes. OnCreate must load those
 * attributes before BindToProfile runs, since binding sets "UserId" and writes the whole set back,
 * which would otherwise replace the stored ones.
 */
#include "game/services/analytics/facade.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/rest/json_helper.h"

namespace quorrel::Analytics {
namespace {

constexpr const char* UserAttributesKey = "Analytics_UserAttributes";

const engine::Registered<Facade> registered;

}  // namespace

void Facade::OnCreate() {
    Managed::OnCreate();
    _userAttributes = JsonHelper::DictionaryFromJson(engine::Settings().GetString(UserAttributesKey));
}

void Facade::BindToProfile() {
    // A fresh listener on each binding: the handlers below are registered under it, and the one
    // from an earlier binding is destroyed here.
    _listener = std::make_unique<engine::Tracked>();
    User::Profile& profile = *App::User();
    profile.EnergyChanged.Add(_listener.get(), [this](int /*before*/, int energy) { _playerEnergy = energy; });
    profile.Regions().RegionSelectedLevelChanged.Add(
        _listener.get(),
        [this](auto& /*region*/, auto /*kind*/, LevelData* /*before*/, LevelData* level) { _lastLevel = level; });
    profile.Inventory().ItemAmountChanged.Add(_listener.get(), &PowerupVariation);
    profile.XPLevelChanged.Add(_listener.get(), [&profile](int /*before*/, int /*level*/, const auto& reward) {
        // The balance is read when the level changes, not when the handler is added.
        CurrencyVariation("Hard", "XpLevelUp", reward.HardCurrency(), profile.HardCurrency());
    });
    // The event reports only later changes, so the starting value is copied by hand.
    _playerEnergy = profile.Energy();
    SetUserAttribute("UserId", App::UserId());
}

void Facade::SetUserAttribute(const std::string& key, const engine::Json& value) {
    if (key.empty() || value.IsNull()) {
        return;
    }
    _userAttributes.Set(key, value);
    engine::Settings().SetString(UserAttributesKey, JsonHelper::ToJson(_userAttributes));
    // All attributes are handed over again after each change, not just the new one.
    for (const auto& [name, attribute] : _userAttributes.AsObject()) {
        Ovix::Modules::Analytics::SetHeaderModifier(name, attribute);
    }
}

}  // namespace quorrel::Analytics
