/*
 * Turns the game's ranking calls into REST requests and their answers into plain callback values.
 * A public call checks the ids it needs, builds a path and perhaps a JSON body, and hands both to
 * Send with a completion that sorts the outcome by error, status and body. The completions capture
 * the callback and plain values but not the client, so they do not depend on its state. A call
 * refused for an empty id answers before it returns, so callers must be ready for a callback
 * inside the call.
 */
#include "game/pvp/meta/multiplayer_client.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/utils/dictionaries.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/rest/rest_client.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel::Game::Multiplayer {
namespace {

const engine::Registered<AbstractMultiplayerClient, MultiplayerClient> registered;

constexpr int StatusConflict = 409;
constexpr int StatusNotFound = 404;
constexpr int StatusForbidden = 403;
constexpr int StatusServerError = 500;
// Given for a rank, prize tier or missing points that the answer does not hold as a whole number,
// and for all three when the request failed.
constexpr int NoValue = -1;

std::string PlayerPath(const std::string& id) {
    return "players/" + engine::UrlEscape(id);
}

// The ranking type is read anew for each request, so a change of the arena setting takes effect
// with the next one. The route is appended as it stands, trailing slash included: player p1 with
// "top/" in the arena gives "players/p1/rankings/arena/top/".
std::string RankingPath(const std::string& id, const std::string& route) {
    return PlayerPath(id) + "/rankings/" + AbstractMultiplayerClient::GetRankingType() + "/" + route;
}

void WarnFailure(const RestError& error) {
    engine::Log::Warning("{}{}", AbstractMultiplayerClient::ErrorLogPrefix, error.value_or("null response"));
}

bool IsNotFound(const RestError& error) {
    return error && error->find("404") != std::string::npos;
}

/// A whole number written as a number or as digits; none for anything else, 12.5 included.
std::optional<int> Whole(const engine::Json& object, std::string_view key) {
    return engine::TryParseInt(VantorUtils::PlainText(object[key]));
}

int WholeNumber(const engine::Json& object, std::string_view key) {
    return Whole(object, key).value_or(NoValue);
}

template <class Callback, class... Arguments>
void Answer(const Callback& callback, Arguments&&... arguments) {
    // Callers may pass no callback; calling an empty std::function would throw.
    if (callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

}  // namespace

void AbstractMultiplayerClient::Describe(engine::Type<AbstractMultiplayerClient>& type) {
    type.Base<BaseRestClient>();
}

std::string AbstractMultiplayerClient::GetRankingType() {
    return MultiplayerManager::IsPvpArenaEnabled() ? "arena" : "global";
}

AbstractMultiplayerClient::ServerResponseMsg AbstractMultiplayerClient::GetServerResponseMessage(
    const std::optional<std::string>& error, int status) {
    // The order decides the result. Status 500 is an internal error even when no error text came
    // with it, and 409 is a success even when one did. After that only answers with an error
    // remain, so 404 becomes NOT_FOUND and, for example, 403 becomes GENERIC_ERROR.
    if (status == StatusServerError) {
        return ServerResponseMsg::INTERNAL_SERVER_ERROR;
    }
    if (!error || status == StatusConflict) {
        return ServerResponseMsg::SUCCESS;
    }
    if (status == StatusNotFound) {
        return ServerResponseMsg::NOT_FOUND;
    }
    return ServerResponseMsg::GENERIC_ERROR;
}

void MultiplayerClient::Describe(engine::Type<MultiplayerClient>& type) {
    type.Base<AbstractMultiplayerClient>();
}

void MultiplayerClient::Send(engine::HttpMethod verb, const std::string& path, engine::Json parameters,
                             RestCompletion completion) const {
    // Before the root has made the clients there is no service to ask, which is answered as no answer, a frame later.
    if (!RestClient()) {
        // The made-up error sends each completion down its failure path. The completion is copied
        // into the queued task because the caller's own copy is gone by the time it runs.
        Ovix::Core::MainQueueDispatcher::Dispatch(
            [completion] { completion(RestError("null response"), engine::Json(), RestClient::NoStatus); });
        return;
    }
    RestClient()->CreateAndSend(path, verb, std::move(parameters), std::move(completion));
}

// Shared by the top and the neighbourhood, which differ only in the route and in the key that
// holds the rows. "Not found" is therefore an empty list for both.
void MultiplayerClient::List(const std::string& id, const std::string& route, const std::string& rowsKey,
                             Action callback) {
    Send(engine::HttpMethod::Get, RankingPath(id, route), nullptr,
         [callback, rowsKey](const RestError& error, const engine::Json& body, int) {
             if (error) {
                 WarnFailure(error);
                 // A neighbourhood that could not be read is a failure too, not the empty one of an unranked player,
                 // so that the rank list keeps what it showed.
                 if (IsNotFound(error)) {
                     Answer(callback, true, engine::Json(engine::Json::Array{}), NoValue, NoValue, NoValue);
                 } else {
                     Answer(callback, false, engine::Json(), NoValue, NoValue, NoValue);
                 }
                 return;
             }
             const engine::Json& rows = body[rowsKey];
             const engine::Json& player = body["player"];
             // Rows that are missing or not a list are passed as null with success still true,
             // unlike the empty list given for "not found". The rows are a temporary, so a
             // callback that keeps them must copy them. If the player holds only a rank of 3, the
             // numbers are 3, -1 and -1.
             Answer(callback, true, rows.IsArray() ? rows : engine::Json(), WholeNumber(player, "rank"),
                    WholeNumber(player, "prize"), WholeNumber(player, "nextPrizeScore"));
         });
}

void MultiplayerClient::GetTop(const std::string& id, Action callback) {
    List(id, "top/", "top", std::move(callback));
}

void MultiplayerClient::GetRank(const std::string& id, Action callback) {
    List(id, "rank/", "neighbors", std::move(callback));
}

void MultiplayerClient::RegisterPlayer(const std::string& userId, const std::string& name,
                                       const std::string& countryCode, RegisterCallback callback) {
    if (userId.empty() || name.empty()) {
        Answer(callback, ServerResponseMsg::GENERIC_ERROR, engine::Json(engine::Json::Object{}));
        return;
    }
    engine::Json player;
    player.Set("user_id", userId);
    player.Set("name", name);
    player.Set("country_code", countryCode.empty() ? engine::Json() : engine::Json(countryCode));
    engine::Json parameters;
    parameters.Set("player", std::move(player));
    Send(engine::HttpMethod::Post, "players", std::move(parameters),
         [callback](const RestError& error, const engine::Json& body, int status) {
             const ServerResponseMsg result = GetServerResponseMessage(error, status);
             const engine::Json& player = body["player"];
             // A conflict counts as success here, and its body need not describe a player. Callers
             // must therefore expect an empty object even with SUCCESS.
             Answer(callback, result,
                    result == ServerResponseMsg::SUCCESS && player.IsObject() ? player
                                                                              : engine::Json(engine::Json::Object{}));
         });
}

void MultiplayerClient::SetPlayerName(const std::string& id, const std::string& name, RenameCallback callback) {
    if (id.empty()) {
        // The earliest possible date means that no waiting time applies, as no rename was tried.
        Answer(callback, false, engine::DateTime::MinValue());
        return;
    }
    engine::Json player;
    player.Set("name", name);
    engine::Json parameters;
    parameters.Set("player", std::move(player));
    Send(engine::HttpMethod::Put, PlayerPath(id), std::move(parameters),
         [callback](const RestError& error, const engine::Json& body, int status) {
             // The time is taken when the answer arrives, so the wait of 60 seconds does not
             // shrink by the time the request took.
             const engine::DateTime now = App::DateTime().UtcNow();
             const engine::TimeSpan interval = engine::TimeSpan::FromSeconds(RenameIntervalSeconds);
             // A negative status means that no answer came. It is tested before the error, so that
             // a missing answer cannot pass for a success, and it still imposes the full wait.
             if (status < 0) {
                 Answer(callback, false, now + interval);
             } else if (!error) {
                 Answer(callback, true, now + interval);
             } else if (const engine::Json* last = body.Find("lastUpdated");
                        status == StatusForbidden && last && last->IsNumber()) {
                 // The refusal carries the last rename in seconds since the Unix epoch, and the
                 // wait counts from then rather than from now. A value of 1000 allows the next
                 // rename at second 1060.
                 const engine::DateTime lastRename =
                     engine::DateTime::UnixEpoch() + engine::TimeSpan::FromSeconds(last->AsNumber());
                 Answer(callback, false, lastRename + interval);
             } else {
                 // Other refusals, including a 403 without a numeric date, allow another try at
                 // once.
                 Answer(callback, false, now);
             }
         });
}

void MultiplayerClient::SyncPlayer(const std::string& id, SyncCallback callback) {
    if (id.empty()) {
        Answer(callback, ServerResponseMsg::GENERIC_ERROR, NoValue, 0);
        return;
    }
    Send(engine::HttpMethod::Get, RankingPath(id, "member"), nullptr,
         [callback](const RestError& error, const engine::Json& body, int status) {
             const ServerResponseMsg result = GetServerResponseMessage(error, status);
             const std::optional<int> rank = Whole(body, "rank");
             const std::optional<int> score = Whole(body, "score");
             if (result != ServerResponseMsg::SUCCESS) {
                 Answer(callback, result, NoValue, 0);
             } else if (!rank || !score) {
                 // A success needs both numbers, so a rank is not passed on with a made-up score.
                 // A rank of "7" with a score of 120 gives 7 and 120, while a score of 12.5 turns
                 // the whole answer into GENERIC_ERROR with -1 and 0.
                 Answer(callback, ServerResponseMsg::GENERIC_ERROR, NoValue, 0);
             } else {
                 Answer(callback, ServerResponseMsg::SUCCESS, *rank, *score);
             }
         });
}

void MultiplayerClient::GetRewards(const std::string& id, RewardsCallback callback) {
    if (id.empty()) {
        Answer(callback, false, false, engine::Json());
        return;
    }
    Send(engine::HttpMethod::Get, PlayerPath(id) + "/prize", nullptr,
         [callback](const RestError& error, const engine::Json& body, int status) {
             // "Not found" goes on to the normal path and is reported as a success, with a null
             // prize if the body holds none. Callers tell "nothing to collect" from "could not
             // ask" by the first flag.
             if (error && status != StatusNotFound) {
                 WarnFailure(error);
                 Answer(callback, false, false, engine::Json());
                 return;
             }
             const engine::Json& worker = body["worker"];
             // The flag and the prize are read independently, so a callback may get a null prize
             // with processing set, which means that the prizes are not settled yet.
             const bool processing = worker.IsString() && worker.AsString() == "processing";
             const engine::Json& prize = body["prize"];
             Answer(callback, true, processing, prize.IsObject() ? prize : engine::Json());
         });
}

void MultiplayerClient::CollectReward(const std::string& id, const std::string& prizeId, SuccessCallback callback) {
    if (id.empty() || prizeId.empty()) {
        Answer(callback, false);
        return;
    }
    Send(engine::HttpMethod::Delete, PlayerPath(id) + "/prize/" + engine::UrlEscape(prizeId), nullptr,
         [callback](const RestError& error, const engine::Json&, int status) {
             // Counting "not found" as done makes a repeat harmless: if the first answer was lost
             // after the prize was removed, the second try still ends in success.
             const bool success = !error || status == StatusNotFound;
             if (!success) {
                 WarnFailure(error);
             }
             Answer(callback, success);
         });
}

// The callback runs before this returns, with success and a 0, whatever the arguments are.
void MultiplayerClient::SendMatch(int, const std::string&, const std::string&, MatchCallback callback) {
    Answer(callback, true, 0);
}

void MultiplayerClient::SetPlayerElo(const std::string& id, int rating, SuccessCallback callback) {
    if (id.empty()) {
        Answer(callback, false);
        return;
    }
    // The player is named in the body here and not in the path, so the id goes unescaped. The
    // rating is sent as text: 1500 becomes "1500".
    engine::Json parameters;
    parameters.Set("id", id);
    parameters.Set("elo", std::to_string(rating));
    Send(engine::HttpMethod::Put, "players/", std::move(parameters),
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

void MultiplayerClient::DebugSetPlayerScore(const std::string& id, int points, SuccessCallback callback) {
    engine::Json parameters;
    // Unlike the rating, the score is sent as a JSON number. The callback learns only whether an
    // error came back.
    parameters.Set("score", points);
    Send(engine::HttpMethod::Put, PlayerPath(id) + "/debugSetScore", std::move(parameters),
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

}  // namespace quorrel::Game::Multiplayer
