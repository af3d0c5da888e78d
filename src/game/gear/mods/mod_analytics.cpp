/*
 * Builds the analytics events about mods and their boxes and hands them to the analytics service.
 * Both click events share one helper and differ only in their type. A box whose data turns
 * analytics off is dropped before its parameters are built.
 */
#include "game/gear/mods/mod_analytics.h"

#include "engine/base/json.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/services/analytics/analytics.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics::ModAnalytics {
namespace {

using Player::Mods::ModItem;
using Player::Mods::StoreModPackData;

int64_t TournamentId() {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    // 0 stands for no tournament manager, so an event can still go out without one.
    return manager ? manager->TournamentId() : 0;
}

engine::Json Price(const StoreModPackData& pack) {
    const std::optional<int> price = pack.HardCurrencyCost();
    // The value is a number for a box with a hard currency cost and a text for one without, so
    // whatever reads the event has to accept both.
    return price ? engine::Json(int64_t{*price}) : engine::Json("none");
}

void LogClick(EventType event, const StoreModPackData& pack) {
    if (pack.LogAnalytics()) {
        Send(event, Parameters{{"ItemId", pack.Name()}, {"Price", Price(pack)}, {"TournamentId", TournamentId()}});
    }
}

}  // namespace

std::string ModsText(const std::vector<engine::Ref<ModItem>>& mods) {
    std::string text;
    for (const engine::Ref<ModItem>& mod : mods) {
        // The separator depends on the text so far, which leaves none in front: keys A and B at
        // levels 2 and 5 give A_2_B_5, and an empty list gives an empty text. The references are
        // used unchecked, so each must be set.
        text += (text.empty() ? "" : "_") + mod->ModInfo()->AnalyticsKey() + "_" + std::to_string(mod->CurrentLevel());
    }
    return text;
}

void LogDestroyMod(const ModItem& mod) {
    Send(EventType::DestroyTournamentMod, Parameters{{"ItemId", mod.ModInfo()->AnalyticsKey()},
                                                     {"Level", int64_t{mod.CurrentLevel()}},
                                                     {"TournamentId", TournamentId()}});
}

void LogEnterModStoreOneTime() {
    LogOneTimeEvent("TournamentEnterModStore", Parameters{{"TournamentId", TournamentId()}});
}

void LogClickModStoreGatchaBox(const StoreModPackData& pack) {
    LogClick(EventType::ClickModStoreBuyGatcha, pack);
}

void LogClickPackStoreGatchaBox(const StoreModPackData& pack) {
    LogClick(EventType::ClickPackStoreBuyGatcha, pack);
}

void LogOpenGatchaBox(const StoreModPackData& pack) {
    if (!pack.LogAnalytics()) {
        return;
    }
    Parameters parameters{{"ItemId", pack.Name()}, {"Price", Price(pack)}};
    // A box reports its weapon or its mods, not both; if the weapon's data is absent, its name is
    // sent empty.
    if (pack.GotWeapon()) {
        const engine::Ref<WeaponData> weapon = pack.GatchaWeapon();
        parameters.push_back({"GatchaWeapon", weapon ? weapon->Name() : std::string()});
    } else {
        parameters.push_back({"GatchaMods", ModsText(pack.AwardedMods())});
    }
    Send(EventType::TournamentOpenGatchaBox, std::move(parameters));
}

}  // namespace quorrel::Analytics::ModAnalytics
