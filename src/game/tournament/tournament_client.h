#pragma once

#include <functional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "game/services/rest/base_rest_client.h"

namespace quorrel {

/// The tournament service's protocol as the game speaks it: one REST request for each operation, its answer decoded
/// and its status turned into a few flags. It keeps nothing between calls and never retries; that is its callers'
/// business. Every completion runs on the main thread in a later frame, also when no answer came. Ids from outside
/// are escaped as single path segments.
class AbstractTournamentClient : public BaseRestClient {
public:
    using RegisterCallback = std::function<void(bool success, bool serverError, const engine::Json& player)>;
    using TopCallback =
        std::function<void(bool success, const engine::Json* rows, int rank, int prize, int nextPrizeScore)>;
    using RankCallback = std::function<void(bool success, const engine::Json* rows, int rank, int prize,
                                            int nextPrizeScore, bool playerKnown)>;
    using RewardsCallback =
        std::function<void(bool success, bool serverError, bool processing, const engine::Json* prize)>;
    using CollectCallback = std::function<void(bool success)>;
    /// `refused`: the service turned the delta down for what it holds, and would again.
    using DiffCallback = std::function<void(bool success, bool serverError, bool playerKnown, bool refused, int score,
                                            int lastScoreIndex)>;

    /// The most points that one score delta may carry, as the service takes them.
    static constexpr int MostDeltaPoints = 1'000'000;
    /// The highest score index that the service takes.
    static constexpr int64_t MostScoreIndex = (int64_t{1} << 30) - 1;
    using NameCallback = std::function<void(bool success, engine::DateTime nextRename)>;

    static void Describe(engine::Type<AbstractTournamentClient>& type);

    virtual void GetTop(const std::string& id, TopCallback callback) const = 0;
    virtual void GetRank(const std::string& id, RankCallback callback) const = 0;
    virtual void RegisterPlayer(const std::string& id, const std::string& name, RegisterCallback callback) const = 0;
    virtual void GetRewards(const std::string& id, RewardsCallback callback) const = 0;
    virtual void CollectReward(const std::string& id, const std::string& rewardId, CollectCallback callback) const = 0;
    virtual void SendDiff(const std::string& id, int pointsEarned, int64_t index, DiffCallback callback) const = 0;
    virtual void SetPlayerName(const std::string& id, const std::string& name, NameCallback callback) const = 0;
};

/// The one implementation, on the REST client that the remote configuration's staging switch selects.
class TournamentClient : public AbstractTournamentClient {
public:
    static void Describe(engine::Type<TournamentClient>& type);

    void GetTop(const std::string& id, TopCallback callback) const override;
    void GetRank(const std::string& id, RankCallback callback) const override;
    void RegisterPlayer(const std::string& id, const std::string& name, RegisterCallback callback) const override;
    void GetRewards(const std::string& id, RewardsCallback callback) const override;
    void CollectReward(const std::string& id, const std::string& rewardId, CollectCallback callback) const override;
    void SendDiff(const std::string& id, int pointsEarned, int64_t index, DiffCallback callback) const override;
    void SetPlayerName(const std::string& id, const std::string& name, NameCallback callback) const override;

    /// A member as a 32-bit integer: a JSON integer or its digits; anything else is `fallback`.
    static int ReadInt(const engine::Json& object, std::string_view key, int fallback);
};

}  // namespace quorrel
