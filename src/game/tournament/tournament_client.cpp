/*
 * Turns each tournament operation into one REST request, and its answer into the plain values that
 * the callback takes. A lambda owns the callback, sorts the outcome by error or status and then
 * calls it once. Some failing statuses count as success, where they show that the wanted state is
 * already there or that there is nothing to give. Where a method checks for an empty id, it calls
 * back at once, inside the call, and sends no request.
 */
#include "game/tournament/tournament_client.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/services/rest/rest_client.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

const engine::Registered<AbstractTournamentClient, TournamentClient> registered;

constexpr int BadRequest = 400;
constexpr int NotFound = 404;
constexpr int Forbidden = 403;
constexpr int Conflict = 409;
constexpr int TooLarge = 413;
constexpr int Unprocessable = 422;
constexpr int FirstServerError = 500;
constexpr double RenameWaitSeconds = 60;

// Both last as long as the program, because ObjectOr returns a reference to one and callbacks get
// a pointer to the other.
const engine::Json EmptyObject = engine::Json::Object{};
const engine::Json EmptyList = engine::Json::Array{};

bool Is2xx(int status) {
    return status >= 200 && status < 300;
}

// Lets lookups be chained on an answer of the wrong kind: a list, text or null becomes an empty
// object, so its members are simply absent.
const engine::Json& ObjectOr(const engine::Json& value) {
    return value.IsObject() ? value : EmptyObject;
}

void Warn(const RestError& error) {
    engine::Log::Warning("TournamentClient Error: {}", error.value_or(""));
}

std::string PlayerPath(const std::string& id) {
    return "players/" + PathSegment(id);
}

// Throws when no client is set yet, before a request is made, and the operation's callback is then
// not called.
const RestClient& Rest(const BaseRestClientDependent& client) {
    const auto& rest = client.RestClient();
    if (!rest) {
        throw engine::Error("The tournament client has no REST client yet");
    }
    return *rest;
}

}  // namespace

void AbstractTournamentClient::Describe(engine::Type<AbstractTournamentClient>& type) {
    type.Base<BaseRestClient>();
}

void TournamentClient::Describe(engine::Type<TournamentClient>& type) {
    type.Base<AbstractTournamentClient>();
}

int TournamentClient::ReadInt(const engine::Json& object, std::string_view key, int fallback) {
    const engine::Json* value = object.Find(key);
    if (!value || !(value->IsInteger() || value->IsString())) {
        return fallback;
    }
    // Integers and strings both go through text: 12 and "12" give 12, while "abc" or 3000000000,
    // too large for 32 bits, gives the fallback.
    return engine::TryParseInt(VantorUtils::PlainText(*value)).value_or(fallback);
}

void TournamentClient::RegisterPlayer(const std::string& id, const std::string& name, RegisterCallback callback) const {
    if (id.empty() || name.empty()) {
        callback(false, false, EmptyObject);
        return;
    }
    const engine::Json body = engine::Json::Object{{"player", engine::Json::Object{{"user_id", id}, {"name", name}}}};
    Rest(*this).Post("players", body,
                     [callback = std::move(callback)](const RestError&, const engine::Json& answer, int status) {
                         // A conflict counts as success, so registering an existing player again
                         // does no harm. The player object may still be empty if the answer holds
                         // none.
                         if (!Is2xx(status) && status != Conflict) {
                             callback(false, status >= FirstServerError, EmptyObject);
                             return;
                         }
                         callback(true, false, ObjectOr(ObjectOr(answer)["player"]));
                     });
}

void TournamentClient::GetTop(const std::string& id, TopCallback callback) const {
    Rest(*this).Get(PlayerPath(id) + "/top/", nullptr,
                    [callback = std::move(callback)](const RestError& error, const engine::Json& answer, int) {
                        if (error) {
                            Warn(error);
                            // The 404 is looked for in the error's text, not in the status. It
                            // succeeds with a list of no rows; other errors fail with no list.
                            const bool empty = error->find("404") != std::string::npos;
                            callback(empty, empty ? &EmptyList : nullptr, -1, -1, -1);
                            return;
                        }
                        const engine::Json& top = ObjectOr(answer)["top"];
                        const engine::Json& player = ObjectOr(answer)["player"];
                        // All three stay at -1 when the answer has no player object. A player
                        // without a rank gets 0 here, but -1 in GetRank.
                        int rank = -1;
                        int prize = -1;
                        int next = -1;
                        if (player.IsObject()) {
                            rank = ReadInt(player, "rank", 0);
                            prize = ReadInt(player, "prize", 0);
                            next = ReadInt(player, "nextPrizeScore", 0);
                        }
                        // Success can come with a null list, when `top` is missing or not an
                        // array, so callers must test the pointer too. The rows belong to the
                        // answer; keeping them takes a copy.
                        callback(true, top.IsArray() ? &top : nullptr, rank, prize, next);
                    });
}

void TournamentClient::GetRank(const std::string& id, RankCallback callback) const {
    Rest(*this).Get(PlayerPath(id) + "/rank", nullptr,
                    [callback = std::move(callback)](const RestError& error, const engine::Json& answer, int) {
                        if (error) {
                            Warn(error);
                            // Unlike in GetTop, a 404 fails here, with an empty list and
                            // `playerKnown` false. Other errors give a null list and leave
                            // `playerKnown` true, so a caller can tell an unregistered player from
                            // an outage.
                            const bool unknown = error->find("404") != std::string::npos;
                            callback(false, unknown ? &EmptyList : nullptr, -1, -1, -1, !unknown);
                            return;
                        }
                        const engine::Json& rows = ObjectOr(answer)["neighbours"];
                        const engine::Json& player = ObjectOr(answer)["player"];
                        int rank = -1;
                        int prize = -1;
                        int next = -1;
                        if (player.IsObject()) {
                            rank = ReadInt(player, "rank", -1);
                            prize = ReadInt(player, "prize", 0);
                            next = ReadInt(player, "nextPrizeScore", 0);
                        }
                        callback(true, rows.IsArray() ? &rows : nullptr, rank, prize, next, true);
                    });
}

void TournamentClient::GetRewards(const std::string& id, RewardsCallback callback) const {
    if (id.empty()) {
        callback(false, false, false, nullptr);
        return;
    }
    Rest(*this).Get(PlayerPath(id) + "/prize", nullptr,
                    [callback = std::move(callback)](const RestError& error, const engine::Json& answer, int status) {
                        // A 404 goes on as success: without a prize in its answer, the callback
                        // gets null, meaning nothing to collect.
                        if (error && status != NotFound) {
                            Warn(error);
                            callback(false, status >= FirstServerError, false, nullptr);
                            return;
                        }
                        const engine::Json& body = ObjectOr(answer);
                        const bool processing = body["worker"].IsString() && body["worker"].AsString() == "processing";
                        const engine::Json& prize = body["prize"];
                        callback(true, status >= FirstServerError, processing, prize.IsObject() ? &prize : nullptr);
                    });
}

void TournamentClient::CollectReward(const std::string& id, const std::string& rewardId,
                                     CollectCallback callback) const {
    if (id.empty() || rewardId.empty()) {
        callback(false);
        return;
    }
    Rest(*this).Delete(PlayerPath(id) + "/prize/" + PathSegment(rewardId), nullptr,
                       [callback = std::move(callback)](const RestError& error, const engine::Json&, int status) {
                           // A reward no longer there counts as collected, so repeating a request
                           // whose answer was lost still ends in success.
                           const bool success = !error || status == NotFound;
                           if (!success) {
                               Warn(error);
                           }
                           callback(success);
                       });
}

void TournamentClient::SendDiff(const std::string& id, int pointsEarned, int64_t index, DiffCallback callback) const {
    const engine::Json body =
        engine::Json::Object{{"score", engine::Json::Object{{"delta", int64_t{pointsEarned}}, {"index", index}}}};
    Rest(*this).Post(PlayerPath(id) + "/score-delta", body,
                     [callback = std::move(callback)](const RestError& error, const engine::Json& answer, int status) {
                         // A conflict counts as delivered, and its answer is read for the score
                         // and last index as well. After any other failure both stay at -1.
                         const bool success = !error || status == Conflict;
                         int score = -1;
                         int lastIndex = -1;
                         if (success) {
                             score = ReadInt(ObjectOr(answer), "score", -1);
                             lastIndex = ReadInt(ObjectOr(answer), "lastScoreIndex", -1);
                         }
                         // Keeps a delta turned down for its content apart from other failures:
                         // 422 sets `refused`, 503 sets `serverError`, and 404 clears
                         // `playerKnown`.
                         const bool refused = status == BadRequest || status == TooLarge || status == Unprocessable;
                         callback(success, status >= FirstServerError, status != NotFound, refused, score, lastIndex);
                     });
}

void TournamentClient::SetPlayerName(const std::string& id, const std::string& name, NameCallback callback) const {
    if (id.empty()) {
        callback(false, engine::DateTime::MinValue());
        return;
    }
    const engine::Json body = engine::Json::Object{{"player", engine::Json::Object{{"name", name}}}};
    Rest(*this).Put(PlayerPath(id), body,
                    [callback = std::move(callback)](const RestError& error, const engine::Json& answer, int status) {
                        const engine::DateTime now = App::DateTime().UtcNow();
                        // No answer came, so the rename may have been done or not; it gets the
                        // same wait as a success.
                        if (status < 0) {
                            callback(false, now.AddSeconds(RenameWaitSeconds));
                        } else if (!error) {
                            callback(true, now.AddSeconds(RenameWaitSeconds));
                        } else if (status == Forbidden) {
                            const engine::Json& updated = ObjectOr(answer)["lastUpdated"];
                            // The wait runs from the service's time of the last change, in Unix
                            // seconds as a number or digits: 1000 allows the next rename at 1060.
                            // If it cannot be read, no wait is set.
                            const std::optional<int64_t> seconds =
                                updated.IsInteger() ? std::optional(updated.AsInteger())
                                                    : engine::TryParseLong(VantorUtils::PlainText(updated));
                            callback(false, seconds ? engine::DateTime::UnixEpoch().AddSeconds(
                                                          static_cast<double>(*seconds) + RenameWaitSeconds)
                                                    : now);
                        } else {
                            // Other failures impose no wait.
                            callback(false, now);
                        }
                    });
}

}  // namespace quorrel
