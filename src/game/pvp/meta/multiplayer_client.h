#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/net/http.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/rest/rest_client.h"

namespace quorrel::Game::Multiplayer {

/// The arena's ranking service, as the game asks it: registering and renaming the player, the player's rank and
/// points, the top of the ranking and the player's neighbours, and the weekly prizes.
///
/// It sits beside the arena's hub, which holds it. Every call ends in exactly one callback, on the main thread, also
/// without an answer; an answer that lacks a field or holds the wrong kind of value gives that field's default. Ids
/// from outside are escaped before they go into a path.
class AbstractMultiplayerClient : public BaseRestClient {
public:
    enum class ServerResponseMsg { SUCCESS = 0, GENERIC_ERROR = 1, NOT_FOUND = 2, INTERNAL_SERVER_ERROR = 3 };

    static constexpr const char* ErrorLogPrefix = "TournamentClient Error: ";
    static constexpr int RenameIntervalSeconds = 60;

    /// success, rows (none or a list), the player's rank, the player's prize tier, points missing to the next tier.
    using Action = std::function<void(bool, const engine::Json&, int, int, int)>;
    using RegisterCallback = std::function<void(ServerResponseMsg, const engine::Json&)>;
    using RenameCallback = std::function<void(bool, engine::DateTime)>;
    using SyncCallback = std::function<void(ServerResponseMsg, int, int)>;
    /// success, the service is still working out the prizes, the prize (an object or null).
    using RewardsCallback = std::function<void(bool, bool, const engine::Json&)>;
    using SuccessCallback = std::function<void(bool)>;
    using MatchCallback = std::function<void(bool, int)>;

    static void Describe(engine::Type<AbstractMultiplayerClient>& type);

    /// "arena" with the arena ranking, else "global".
    static std::string GetRankingType();
    static ServerResponseMsg GetServerResponseMessage(const std::optional<std::string>& error, int status);

    virtual void GetTop(const std::string& id, Action callback) = 0;
    virtual void GetRank(const std::string& id, Action callback) = 0;
    virtual void RegisterPlayer(const std::string& userId, const std::string& name, const std::string& countryCode,
                                RegisterCallback callback) = 0;
    virtual void GetRewards(const std::string& id, RewardsCallback callback) = 0;
    virtual void CollectReward(const std::string& id, const std::string& prizeId, SuccessCallback callback) = 0;
    virtual void SendMatch(int result, const std::string& id, const std::string& opponentId,
                           MatchCallback callback) = 0;
    virtual void SyncPlayer(const std::string& id, SyncCallback callback) = 0;
    virtual void SetPlayerElo(const std::string& id, int rating, SuccessCallback callback) = 0;
    virtual void SetPlayerName(const std::string& id, const std::string& name, RenameCallback callback) = 0;
    virtual void DebugSetPlayerScore(const std::string& id, int points, SuccessCallback callback) = 0;
};

/// The ranking client over HTTP and JSON.
class MultiplayerClient : public AbstractMultiplayerClient {
public:
    static void Describe(engine::Type<MultiplayerClient>& type);

    void GetTop(const std::string& id, Action callback) override;
    /// A failed request is a failure, as for the top; only "not found" is an empty neighbourhood.
    void GetRank(const std::string& id, Action callback) override;
    /// An empty country code is sent as null.
    void RegisterPlayer(const std::string& userId, const std::string& name, const std::string& countryCode,
                        RegisterCallback callback) override;
    void GetRewards(const std::string& id, RewardsCallback callback) override;
    /// "Not found" means collected already, which is a success.
    void CollectReward(const std::string& id, const std::string& prizeId, SuccessCallback callback) override;
    /// Sends nothing: the service learns of matches from the match server.
    void SendMatch(int result, const std::string& id, const std::string& opponentId, MatchCallback callback) override;
    void SyncPlayer(const std::string& id, SyncCallback callback) override;
    void SetPlayerElo(const std::string& id, int rating, SuccessCallback callback) override;
    /// Calls back with the date from which the next rename is allowed.
    void SetPlayerName(const std::string& id, const std::string& name, RenameCallback callback) override;
    void DebugSetPlayerScore(const std::string& id, int points, SuccessCallback callback) override;

private:
    void Send(engine::HttpMethod verb, const std::string& path, engine::Json parameters,
              RestCompletion completion) const;
    void List(const std::string& id, const std::string& route, const std::string& rowsKey, Action callback);
};

}  // namespace quorrel::Game::Multiplayer
