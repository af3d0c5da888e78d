#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/clans/data/clan_info.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/rest/rest_client.h"

namespace quorrel::Game::Clans {

enum class ClanMemberShipActions { Approve = 0, Deny = 1, Delete = 2, Promote = 3, Demote = 4 };

/// The clans feature's remote section "ClanConfig".
struct ClientConfig {
    static void Describe(engine::Type<ClientConfig>& type);
    static const ClientConfig Default;

    float RetriesDelay = 2;  // seconds, the pause base between attempts of the clan sync
};

/// One row of a clan ranking: a clan with its place and its prize tier, -1 each when not given.
class ClanRankInfo : public ClanInfo, public IRankingInfo {
public:
    explicit ClanRankInfo(const engine::Json* object);
    /// The row a screen shows for a clan it has no row of: no points, that rank, no tier.
    ClanRankInfo(const ClanInfo& clan, int rank);

    int PvpScore() const override { return ClanInfo::PvpScore(); }
    int WorldOpsScore() const override { return ClanInfo::WorldOpsScore(); }
    int Rank() const override { return _rank; }
    int RewardIndex() const override { return _rewardIndex; }
    std::string Name() const override { return ClanInfo::Name(); }
    ClanEmblem Emblem() const override { return ClanInfo::Emblem(); }
    engine::Ref<FlagData> CountryFlag() const override { return ClanInfo::CountryFlag(); }

private:
    int _rank = -1;
    int _rewardIndex = -1;
};

/// The client of the clans web service, on the arena ranking service's two REST clients (the application root hands
/// them over). It keeps no state: each call sends one request and ends in exactly one callback on the main thread,
/// also without an answer. Missing keys or values of the wrong kind in an answer give the readers' defaults. Roles are
/// checked one level up; ids entering a path are escaped.
class ClansClient : public BaseRestClientDependent {
public:
    using SuccessCallback = std::function<void(bool)>;
    using SearchCallback = std::function<void(bool, const std::optional<std::vector<ClanInfo>>&)>;
    using ClanCallback = std::function<void(bool, const std::optional<ClanInfoFull>&)>;
    using PlayerCallback = std::function<void(bool, const std::optional<ClanPlayerDataFull>&)>;
    using IdCallback = std::function<void(bool, const std::optional<std::string>&)>;
    /// success, and whether any answer came: without one the service may have made the change, or may yet.
    using UpdateCallback = std::function<void(bool, bool)>;
    using TextCallback = std::function<void(bool, const std::string&)>;
    /// success, rows, the clan's own rank (-1 when not known).
    using RankingCallback = std::function<void(bool, const std::vector<ClanRankInfo>&, int)>;
    /// success, chat address, history address, TLS, authenticated.
    using ChatInfoCallback = std::function<void(bool, const std::string&, const std::string&, bool, bool)>;
    /// success, the service is still working out the prizes, the prize object (or null).
    using RewardsCallback = std::function<void(bool, bool, const engine::Json&)>;

    static void Describe(engine::Type<ClansClient>& type);

    static std::string GetTournamentType() { return "clan-tournament"; }
    /// "clan-arena" with the arena ranking on, else "clan-global".
    static std::string GetArenaType();

    /// Negative `from` and `limit` are sent as 0; absent filters are left out.
    void SearchClans(const std::string& playerId, const std::optional<std::string>& name,
                     const std::optional<std::string>& country, const std::optional<std::string>& autoJoin, int from,
                     int limit, bool fallback, bool tre, SearchCallback callback);
    void GetClanInfo(const std::string& clanId, ClanCallback callback);
    void GetPlayerInfo(const std::string& publicId, PlayerCallback callback);
    /// The id is empty when a successful answer names none, or for a refusal; it is none when no answer came at all,
    /// since the service may then have founded the clan or may yet do so.
    void CreateClan(const std::string& ownerUserId, const ClanInfo& clan, IdCallback callback);
    void UpdateCLan(const std::string& ownerUserId, const std::string& clanId, const ClanInfo& clan,
                    UpdateCallback callback);
    /// Answers the body as text, also on failure: it may hold the service's reason.
    void ApplyForMembership(const std::string& clanId, const std::string& userId, const std::string& message,
                            TextCallback callback);
    void ResolveMembershipApplication(const std::string& clanId, const std::string& requestorUserId,
                                      const std::string& applicantPublicId, ClanMemberShipActions action,
                                      SuccessCallback callback);
    void InvitePlayerToClan(const std::string& clanId, const std::string& requestorUserId,
                            const std::string& invitedPublicId, ClanRoles role, SuccessCallback callback);
    /// The service has no route for it: always false, nothing sent.
    void ResolveInvitation(const std::string& clanId, const std::string& requestorUserId, ClanMemberShipActions action,
                           SuccessCallback callback);
    /// A membership or clan that no longer exists counts as removed.
    void DeleteMembership(const std::string& clanId, const std::string& requestorUserId, const std::string& publicId,
                          SuccessCallback callback);
    void ChangeUserRole(const std::string& clanId, const std::string& requestorUserId, const std::string& publicId,
                        ClanMemberShipActions action, SuccessCallback callback);
    void TransferOwnership(const std::string& clanId, const std::string& requestorUserId,
                           const std::string& newOwnerPublicId, SuccessCallback callback);
    /// For the developer tools; answers the clan id it was given.
    void SetClanScore(const std::string& clanId, int score, IdCallback callback);
    void UpdateTournamentClanScore(const std::string& clanId, SuccessCallback callback);
    void GetTop(const std::string& clanId, const std::string& type, RankingCallback callback);
    void GetRank(const std::string& clanId, const std::string& type, RankingCallback callback);
    void GetChatInfo(const std::string& userId, ChatInfoCallback callback);
    /// `playerId` is the player's id in the arena ranking service.
    void GetRewards(const std::string& playerId, const std::string& clanId, const std::string& type,
                    RewardsCallback callback);
    void CollectReward(const std::string& playerId, const std::string& clanId, const std::string& prizeId,
                       SuccessCallback callback);

    /// Success when there is no error; the body only when it is an object.
    static void DefaultResponseProcess(const RestError& error, const engine::Json& body,
                                       const std::function<void(bool, const engine::Json*)>& callback);

private:
    void Send(engine::HttpMethod verb, const std::string& path, engine::Json parameters, RestCompletion completion,
              bool textAnswer = false) const;
    void Ranking(const std::string& path, const std::string& rowsKey, RankingCallback callback) const;
};

}  // namespace quorrel::Game::Clans
