#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/clans/clans_client.h"
#include "game/clans/data/clan_info.h"
#include "game/core/tasks/task.h"
#include "game/persistence/save/saveable.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/tournament/tournament_reward_resource.h"

namespace quorrel {
class RegionData;
}
namespace quorrel::Game::Multiplayer {
class MultiplayerPlayerData;
}

namespace quorrel::Game::Clans {

enum class PlayerRoleChangeStatus {
    Promoted = 0,
    Demoted = 1,
    CreatedClan = 2,
    EnteredClan = 3,
    LeftClan = 4,
    Kicked = 5
};

enum class ClanActionMessages {
    Success = 0,
    Failed = 1,
    AlreadyInClan = 2,
    AlreadyOwnClan = 3,
    MembershipApproved = 4,
    MembershipDenied = 5,
    MembershipRequested = 6,
    MembershipRevoged = 7,
    /// No answer came, so that only the service's record, read later, can tell whether it was done.
    Unanswered = 8,
};

/// The local player's clan state, and the one way in to the clans feature for the rest of the game. It sits on a child
/// of the application root beside its `ClansClient`, and lives as long as the application.
///
/// It keeps one record for the staging services and one for production, and uses the one the remote configuration
/// chooses. The record is learnt from the arena's registration and from the clans service; a failed answer changes
/// nothing locally. Every change of state saves the game. Main thread only.
class ClansInteractor : public engine::Component, public ISaveable {
public:
    enum class SaveTag { PlayerStag = 0, PlayerProd = 1 };

    using RecordCallback = std::function<void(const ClanPlayerDataFull&)>;
    using RetrieveCallback = std::function<void(bool, const ClanPlayerDataFull&)>;
    using SyncCallback = std::function<void(bool)>;
    using ClanCallback = std::function<void(bool, const std::optional<ClanInfoFull>&)>;

    /// Sync attempts after the first that fail before it gives up.
    static constexpr int SyncRetries = 3;
    /// An attempt that has had no answer in this long has failed: a registration that fails hands nothing over.
    static constexpr float AttemptLimitSeconds = 25;

    static void Describe(engine::Type<ClansInteractor>& type);

    /// approved, clan name, clan id.
    engine::Event<bool, std::string, std::string> OnPlayerMembershipRequestResolved;
    /// clan name, role, what happened.
    engine::Event<std::string, ClanRoles, PlayerRoleChangeStatus> OnPlayerRoleChanged;

    static ClientConfig GetConfig();

    /// Whether the feature exists in this edition.
    static bool IsEnabled();
    static bool ClansEnabledOnConfig() { return IsEnabled(); }
    /// Also needs the player to have reached the second region.
    static bool ClansEnabled();
    /// The second region of the player's list; none when the list is shorter.
    static engine::Ref<RegionData> RegionToUnlock();

    const engine::Ref<ClansClient>& Client() const { return _clansClient; }
    /// The record for the services in use.
    ClanPlayerDataFull& ClanPlayer();
    const std::optional<ClanInfoFull>& PlayerClanInfo() const { return _playerClanInfo; }
    void SetPlayerClanInfo(std::optional<ClanInfoFull> clan) { _playerClanInfo = std::move(clan); }

    ClanRoles LocalPlayerRole() { return ClanPlayer().Role(); }
    /// Officials and owners act on roles below their own.
    bool PlayerCanPromote(ClanRoles other) {
        return LocalPlayerRole() > ClanRoles::Member && other < LocalPlayerRole();
    }
    static bool CanBePromoted(ClanRoles role) { return VantorUtils::GetPromotion(role) != role; }

    /// Registers the player's name with the arena's service, which then hands the record over to `callback`. A failed
    /// registration never calls it.
    void CheckNameRegistration(RecordCallback callback);
    /// Asks the service for the player's record once, or again when forced, and merges it. Without a public id nothing
    /// is sent and nothing answered.
    void RetrievePlayer(RetrieveCallback callback, bool force);
    /// Brings the local state in line with the service, retrying; answers false at once while clans are off. A sync
    /// asked for while one is under way answers with that one.
    void Sync(SyncCallback callback);
    bool IsSyncing() const { return _syncing; }

    // Operations (clans_interactor_operations.cpp). Each checks the player's standing first, and refuses without
    // sending when it does not allow the request.
    using SearchCallback = ClansClient::SearchCallback;
    using ActionCallback = std::function<void(ClanActionMessages, const std::optional<ClanInfo>&)>;
    using MessageCallback = std::function<void(ClanActionMessages)>;
    using SuccessCallback = std::function<void(bool)>;

    /// Both answer (false, none) while clans are off.
    void SearchClans(const std::string& publicId, const std::optional<std::string>& autoJoin, int from, int limit,
                     bool tre, SearchCallback callback);
    void SearchClansByName(const std::string& publicId, const std::string& name,
                           const std::optional<std::string>& autoJoin, int from, int limit, SearchCallback callback);
    /// Also brings the player's role in line with the answered clan, when it is the player's.
    void GetClanInfo(const std::string& clanId, ClanCallback callback);
    /// A success answer that names no clan is a failure: the player would be charged and have no clan.
    void CreateClan(const std::string& name, const std::string& countryCode, ClanEmblem emblem, ClanColor color,
                    const std::string& description, bool autoJoin, bool allowApplication, ActionCallback callback);
    /// The new values are taken only once the service has accepted them.
    void UpdateClan(const std::string& clanId, const std::string& name, const std::string& countryCode,
                    ClanEmblem emblem, ClanColor color, const std::string& description, bool autoJoin,
                    bool allowApplication, ActionCallback callback);
    void ApplyForMembership(const ClanInfoFull& clan, const std::string& message, bool autoJoin,
                            MessageCallback callback);
    void ResolveMemebershipApplication(const std::string& applicantPublicId, ClanMemberShipActions action,
                                       SuccessCallback callback);
    void InvitePlayerToClan(const std::string& invitedPublicId, MessageCallback callback);
    void ResolveInvitation(const std::string& clanId, const std::string& clanName, ClanMemberShipActions action,
                           SuccessCallback callback);
    void ChangeUserRole(const std::string& memberPublicId, ClanRoles memberRole, ClanMemberShipActions action,
                        SuccessCallback callback);
    void LeaveClan(SuccessCallback callback);
    void DeleteMembership(const std::string& publicId, SuccessCallback callback);
    void TransferOwnership(const std::string& newOwnerPublicId, SuccessCallback callback);
    void GetChatInfo(ClansClient::ChatInfoCallback callback);
    void UpdateClansScore(SuccessCallback callback);

    /// success, the service is still working out the prizes, the pending prize's position (-1 for none).
    using PrizeCallback = std::function<void(bool, bool, int)>;
    /// A prize already pending is answered at once.
    void SyncCurrentArenaPrize(PrizeCallback callback);
    /// Pays the pending prize's reward once the service has marked it collected.
    void CollectCurrentArenaPrize(SuccessCallback callback);
    const std::optional<TournamentRewardResource>& PendingPvpPrize() const { return _arenaPrize.pending; }
    const engine::Ref<RankingReward>& CurrentRewardPvp() const { return _arenaPrize.reward; }
    /// The tournament's twins of the arena's two above.
    void SyncCurrentTournamentPrize(PrizeCallback callback);
    void CollectCurrentTournamentPrize(SuccessCallback callback);
    const std::optional<TournamentRewardResource>& PendingTournamentPrize() const { return _tournamentPrize.pending; }
    const engine::Ref<RankingReward>& CurrentRewardTournament() const { return _tournamentPrize.reward; }

    void OnPlayerRegistered(Multiplayer::MultiplayerPlayerData& player);
    void OnPlayerRetrieved(bool success, const std::optional<ClanPlayerDataFull>& server);
    void OnPlayerEnteredClan(const ClanInfoFull& clan);
    void OnLocalPlayerRoleChanged(ClanRoles role);
    void OnLocalPlayerLeftClan();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    engine::Routine SyncRoutine();
    void Attempt(const std::shared_ptr<Framework::ActionTaskOf<bool>>& task);
    void FinishSync(bool success);
    /// Learns from the service's record which squad the player owns now that it has answered a founding.
    void OnClanCreated(const std::shared_ptr<ClanInfo>& clan, const ActionCallback& callback);

    /// A clan prize the service has announced and the player has not collected yet, with the tier it pays. Neither is
    /// saved: a restart asks the service again.
    struct ClanPrize {
        std::optional<TournamentRewardResource> pending;
        engine::Ref<RankingReward> reward;
    };
    void SyncPrize(ClanPrize ClansInteractor::* kind, const std::string& type, PrizeCallback callback);
    void CollectPrize(ClanPrize ClansInteractor::* kind, SuccessCallback callback);
    static engine::Ref<RankingReward> RewardForClanPosition(bool tournament, int index);

    ClanPrize _arenaPrize;
    ClanPrize _tournamentPrize;
    engine::Ref<ClansClient> _clansClient;
    ClanPlayerDataFull _playerStag;
    ClanPlayerDataFull _playerProd;
    std::optional<ClanInfoFull> _playerClanInfo;
    bool _playerRetrieved = false;
    bool _syncing = false;
    RecordCallback _registrationHandOver;
    std::vector<SyncCallback> _syncCallbacks;
};

}  // namespace quorrel::Game::Clans
