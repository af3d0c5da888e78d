/*
 * Keeps the local player's clan record in step with the arena's registration event and the clans
 * service. Registration fills in the player's identity and clan; a record retrieved from the
 * service is first compared with the local one, so that listeners hear of entries, refusals and
 * role changes, and then replaces most of it. Sync drives the whole chain with retries: it
 * registers the name, retrieves the record by force, loads the clan and answers the callers that
 * were waiting. The local record is looked up afresh in each handler, because the staging and
 * production records share this code.
 */
#include "game/clans/clans_interactor.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game/services/config/remote_config.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/rest/network_utils.h"

namespace quorrel::Game::Clans {
namespace {

const engine::Registered<ClansInteractor> registered;

constexpr int SecondRegion = 1;  // position in the player's region list

}  // namespace

void ClansInteractor::Describe(engine::Type<ClansInteractor>& type) {
    type.Field("clansClient", &ClansInteractor::_clansClient).Required();
}

ClientConfig ClansInteractor::GetConfig() {
    // Returned by value, so the caller holds a snapshot. The default configuration is handed over
    // as the fallback for the "ClanConfig" entry.
    return *Ovix::Modules::RemoteConfig::Get<ClientConfig>("ClanConfig",
                                                           std::make_shared<ClientConfig>(ClientConfig::Default));
}

bool ClansInteractor::IsEnabled() {
    return App::PvpManager() && Edition::Current().clans;
}

engine::Ref<RegionData> ClansInteractor::RegionToUnlock() {
    const engine::Ref<User::Profile> profile = App::User();
    // With SecondRegion at 1, a list of one region stops here because 1 <= 1, while a list of two
    // or more yields the element at index 1.
    if (!profile || profile->Regions().Count() <= SecondRegion) {
        return {};
    }
    return *(profile->Regions().begin() + SecondRegion);
}

bool ClansInteractor::ClansEnabled() {
    if (!IsEnabled()) {
        return false;
    }
    const engine::Ref<RegionData> needed = RegionToUnlock();
    const engine::Ref<User::Profile> profile = App::User();
    const engine::Ref<RegionData> top = profile ? profile->Regions().Top() : engine::Ref<RegionData>();
    // A list that is too short leaves `needed` empty and so keeps clans off. If the second region
    // has number 2, a top region numbered 3 passes and one numbered 1 does not.
    return needed && top && top->Number() >= needed->Number();
}

ClanPlayerDataFull& ClansInteractor::ClanPlayer() {
    return MultiplayerClientsConfig::GetIsStaging() ? _playerStag : _playerProd;
}

void ClansInteractor::OnCreate() {
    if (const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager()) {
        hub->OnPlayerRegistered.Add(this, &ClansInteractor::OnPlayerRegistered);
    }
}

void ClansInteractor::OnDestroy() {
    if (const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager()) {
        hub->OnPlayerRegistered.Remove(this, &ClansInteractor::OnPlayerRegistered);
    }
}

void ClansInteractor::CheckNameRegistration(RecordCallback callback) {
    // There is one slot, so a second call made before the answer replaces the first callback. It
    // is filled before the request goes out, so that an answer arriving during TryRegisterName
    // would still find it.
    _registrationHandOver = std::move(callback);
    if (const engine::Ref<PlayerNameInteractor> names = App::PlayerNameInteractor()) {
        names->TryRegisterName(names->PlayerName());
    }
}

void ClansInteractor::OnPlayerRegistered(Multiplayer::MultiplayerPlayerData& player) {
    ClanPlayerDataFull& record = ClanPlayer();
    record.SetName(player.Name());
    record.SetPublicId(player.PublicId());
    record.SetUserId(player.UserId());
    // Name and id fall back separately to the arena's values when the record's own are empty. A
    // record with clan id "a" keeps it against a player's "b" and writes "a" back to the player;
    // an empty record takes "b".
    const ClanInfoBrief clan(record.Clan().Name().empty() ? player.ClanName() : record.Clan().Name(),
                             record.Clan().Id().empty() ? player.ClanId() : record.Clan().Id());
    player.SetClanId(clan.Id());
    player.SetClanName(clan.Name());
    record.SetClan(clan);
    // The slot is emptied before the call, so the callback runs once, and a new request made from
    // inside it is not wiped out afterwards.
    if (RecordCallback handOver = std::exchange(_registrationHandOver, nullptr)) {
        handOver(record);
    }
    App::SaveGame();
}

void ClansInteractor::RetrievePlayer(RetrieveCallback callback, bool force) {
    if (!force && _playerRetrieved) {
        if (callback) {
            callback(true, ClanPlayer());
        }
        return;
    }
    if (ClanPlayer().PublicId().empty() || !_clansClient) {
        return;
    }
    _clansClient->GetPlayerInfo(ClanPlayer().PublicId(),
                                [this, self = engine::Ref<ClansInteractor>(this), callback](
                                    bool success, const std::optional<ClanPlayerDataFull>& server) {
                                    if (!self) {
                                        return;
                                    }
                                    // The merge comes before the callback, which therefore reads
                                    // the updated record. After a failure it gets the local record
                                    // as it stood.
                                    OnPlayerRetrieved(success, server);
                                    if (callback) {
                                        callback(success, ClanPlayer());
                                    }
                                });
}

void ClansInteractor::OnPlayerRetrieved(bool success, const std::optional<ClanPlayerDataFull>& server) {
    if (!success || !server) {
        return;
    }
    // The differences have to be worked out before the setters further down run, since those
    // overwrite the old state that the events are derived from.
    ClanPlayerDataFull& record = ClanPlayer();
    const auto pending = [&](const std::string& id) {
        return std::ranges::any_of(record.PendingApplications(),
                                   [&](const ClanInfoBrief& brief) { return brief.Id() == id; });
    };
    if (!record.HasMembershipInClan()) {
        if (!server->HasMembershipInClan()) {
            // The loop walks the service's list rather than the local one, so removing a pending
            // application does not disturb the iteration. Denials that are no longer pending
            // locally have been reported before or were never ours to report, and stay silent.
            for (const ClanInfoBrief& denied : server->DeniedApplications()) {
                if (pending(denied.Id())) {
                    record.RemovePendingApplication(denied.Id());
                    OnPlayerMembershipRequestResolved(false, denied.Name(), denied.Id());
                }
            }
        } else if (pending(server->Clan().Id())) {
            OnPlayerEnteredClan(ClanInfoFull(server->Clan().Id(), server->Clan().Name()));
        }
    } else if (record.Role() != ClanRoles::None && record.Role() != server->Role()) {
        const bool kicked = !server->HasMembershipInClan();
        // This has to precede the leaving, because the event carries the clan's name and leaving
        // empties it.
        OnLocalPlayerRoleChanged(server->Role());
        // A kick found here is a leaving too: otherwise the next hand-over would put the old clan back.
        if (kicked) {
            OnLocalPlayerLeftClan();
        }
    }
    record.SetOwnedClan(server->OwnedClan());
    record.SetPublicId(server->PublicId());
    // The service's values win over what the handlers above have just set: a player entered as
    // Member whom the service lists as Official ends up Official. Name and user id are not taken
    // over and stay as registration left them.
    record.SetClan(server->Clan());
    record.SetRole(server->Role());
    record.SetOwnedClan(server->OwnedClan());
    record.SetClanInfoArrays(server->PendingApplications(), server->PendingInvites(), server->DeniedApplications(),
                             server->ClansBannedFrom());
    record.SetCountryFlag(server->CountryFlag());
    App::SaveGame();
    // Set after a completed merge, so that a failed answer does not stop the next unforced call
    // from asking again.
    _playerRetrieved = true;
}

void ClansInteractor::OnPlayerEnteredClan(const ClanInfoFull& clan) {
    _playerClanInfo = clan;
    ClanPlayerDataFull& record = ClanPlayer();
    record.SetClan(ClanInfoBrief(clan.Name(), clan.ClanId()));
    record.SetRole(ClanRoles::Member);
    // The application is dropped before the events go out, so a listener that reads the record no
    // longer finds it pending.
    record.RemovePendingApplication(clan.ClanId());
    OnPlayerMembershipRequestResolved(true, clan.Name(), clan.ClanId());
    OnPlayerRoleChanged(clan.Name(), ClanRoles::Member, PlayerRoleChangeStatus::EnteredClan);
    App::SaveGame();
}

void ClansInteractor::OnLocalPlayerRoleChanged(ClanRoles role) {
    ClanPlayerDataFull& record = ClanPlayer();
    const ClanRoles old = record.Role();
    record.SetRole(role);
    // The tests run in order: None counts as Kicked before any comparison, and Member to Official
    // gives Promoted. An unchanged role would come out as Demoted, so callers compare the roles
    // before they call.
    const PlayerRoleChangeStatus status = role == ClanRoles::None ? PlayerRoleChangeStatus::Kicked
                                          : old >= role           ? PlayerRoleChangeStatus::Demoted
                                                                  : PlayerRoleChangeStatus::Promoted;
    OnPlayerRoleChanged(record.Clan().Name(), role, status);
    if (role == ClanRoles::Owner) {
        record.SetOwnedClan(record.Clan());
    }
    App::SaveGame();
}

void ClansInteractor::OnLocalPlayerLeftClan() {
    _playerClanInfo.reset();
    ClanPlayerDataFull& record = ClanPlayer();
    record.SetClan(ClanInfoBrief());
    record.SetOwnedClan(ClanInfoBrief());
    if (const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager()) {
        // The arena's copy must be emptied as well, because OnPlayerRegistered falls back to it
        // when the record has no clan and would otherwise bring the old one back.
        hub->Player().SetClanId("");
        hub->Player().SetClanName("");
    }
    OnPlayerRoleChanged("", ClanRoles::None, PlayerRoleChangeStatus::LeftClan);
    App::SaveGame();
}

void ClansInteractor::Sync(SyncCallback callback) {
    if (!ClansEnabled()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    // Queued before the check for a running sync, so that a late caller is answered together with
    // the earlier ones.
    _syncCallbacks.push_back(std::move(callback));
    if (_syncing) {
        return;
    }
    _syncing = true;
    Start(SyncRoutine());
}

engine::Routine ClansInteractor::SyncRoutine() {
    co_await NetworkUtils::TryConnectWithRetries(
        engine::Ref<engine::Component>(this), GetConfig().RetriesDelay, SyncRetries,
        NetworkUtils::ClientConnectOptions::Exponential,
        [this](const std::shared_ptr<Framework::ActionTaskOf<bool>>& task) { Attempt(task); },
        [this] { FinishSync(false); });
}

void ClansInteractor::Attempt(const std::shared_ptr<Framework::ActionTaskOf<bool>>& task) {
    const auto end = [task](bool success) {
        // The time limit and the service's answer race for the same task, and the first to arrive
        // decides. An answer after 30 seconds finds the task already ended by the 25-second limit
        // and leaves its result alone.
        if (!task->IsFinished()) {
            task->Complete(success);
        }
    };
    // Neither a failed registration nor a record without a public id ever answers: the attempt then runs out.
    Start([end]() -> engine::Routine {
        co_await engine::Seconds(AttemptLimitSeconds);
        end(false);
    });
    const engine::Ref<ClansInteractor> self(this);
    CheckNameRegistration([self, end](const ClanPlayerDataFull&) {
        if (!self) {
            return;
        }
        self->RetrievePlayer(
            [self, end](bool success, const ClanPlayerDataFull& record) {
                if (!self || !success) {
                    end(false);
                    return;
                }
                // A player without a clan has nothing further to load, so the sync counts as
                // successful here.
                if (!record.HasMembershipInClan()) {
                    self->FinishSync(true);
                    end(true);
                    return;
                }
                self->GetClanInfo(record.Clan().Id(), [self, end](bool found, const std::optional<ClanInfoFull>& clan) {
                    if (!self) {
                        return;
                    }
                    self->_playerClanInfo = clan;
                    // A failure ends just this attempt and leaves the waiting callers queued. They
                    // hear false from the handler that SyncRoutine passes along for giving up.
                    if (found && clan) {
                        self->FinishSync(true);
                    }
                    end(found && clan);
                });
            },
            true);
    });
}

void ClansInteractor::FinishSync(bool success) {
    // The flag is cleared and the list detached before the callbacks run. One that calls Sync
    // again then starts a fresh sync and adds to a new list, not to the one being walked.
    _syncing = false;
    for (const SyncCallback& callback : std::exchange(_syncCallbacks, {})) {
        if (callback) {
            callback(success);
        }
    }
}

SaveValue ClansInteractor::Save(const SaveDocument&) const {
    // Both records are written whichever is in use. The loaded clan and the retrieved flag are
    // left out, so a new session asks the service again.
    SaveObject saved;
    saved.Set(SaveTag::PlayerStag, _playerStag.Save());
    saved.Set(SaveTag::PlayerProd, _playerProd.Save());
    return saved;
}

void ClansInteractor::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    // The two records load independently: an entry that is not an object leaves its record as it
    // was and does not hold up the other.
    if (const SaveValue& prod = value.AsObject()[SaveTag::PlayerProd]; prod.IsObject()) {
        _playerProd.Load(prod.AsObject());
    }
    if (const SaveValue& stag = value.AsObject()[SaveTag::PlayerStag]; stag.IsObject()) {
        _playerStag.Load(stag.AsObject());
    }
}

}  // namespace quorrel::Game::Clans
