/*
 * Turns calls on clans, memberships, rankings, chat and prizes into REST requests, and their JSON
 * answers into typed callback arguments. A method builds a path and a body, and Send passes them
 * to the REST client with a completion that reads the answer. Completions run after the method has
 * returned, so they hold copies of the callback and of the strings they need. Where a lost answer
 * differs from a refusal, the completion also looks at the status. Calls refused for their
 * arguments are answered at once, inside the call, with nothing sent.
 */
#include "game/clans/clans_client.h"

#include <algorithm>
#include <cmath>

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/net/url.h"
#include "engine/scene/type.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/utils/dictionaries.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/rest/serializers.h"

namespace quorrel::Game::Clans {
namespace {

const engine::Registered<ClansClient> registered;

constexpr int NoRank = -1;
// Both phrases are in lower case because DeleteMembership lowers the answer's text before it
// searches for them.
constexpr std::string_view GoneClan = "clan was not found with id";
constexpr std::string_view GoneMembership = "membership was not found with id";

std::string Id(const std::string& id) {
    return engine::UrlEscape(id);
}

std::string ClanPath(const std::string& clanId) {
    return "clans/" + Id(clanId);
}

// The cast to unsigned char is needed: std::tolower is undefined for the negative values that a
// plain char can hold.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives the spelling used in paths and bodies: Approve becomes "approve". Renaming an enumerator
// of an action or a role therefore changes what is sent.
template <class Enum>
std::string LowerName(Enum value) {
    return Lower(engine::EnumName(value));
}

// Lets callers pass an empty callback; calling an empty std::function would throw.
template <class Callback, class... Arguments>
void Answer(const Callback& callback, Arguments&&... arguments) {
    if (callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

// Creating and updating share this body, so an update carries the full set of fields and not just
// the changed ones. Emblem and colour travel as enumerator names, not numbers, so reordering the
// enums does not alter the body but renaming does.
engine::Json ClanBody(const std::string& ownerUserId, const ClanInfo& clan) {
    return engine::Json::Object{{"name", clan.Name()},
                                {"ownerUserID", ownerUserId},
                                {"autoJoin", clan.AutoJoin()},
                                {"allowApplication", clan.AllowApplication()},
                                {"metadata", engine::Json::Object{{"emblem", engine::EnumName(clan.Emblem())},
                                                                  {"color", engine::EnumName(clan.Color())},
                                                                  {"country", clan.CountryCode()},
                                                                  {"description", clan.Description()}}}};
}

// The first id is the public id of the player acted on, the second the user id of the one who
// asks. The public methods take them the other way round, and both are strings, so a swap would
// still compile.
engine::Json Requested(const std::string& publicId, const std::string& requestorUserId) {
    return engine::Json::Object{{"publicID", publicId}, {"requestorUserID", requestorUserId}};
}

std::string BodyText(const engine::Json& body) {
    return body.IsString() ? body.AsString() : std::string();
}

}  // namespace

void ClientConfig::Describe(engine::Type<ClientConfig>& type) {
    type.Field("RetriesDelay", &ClientConfig::RetriesDelay);
}

const ClientConfig ClientConfig::Default{};

// A null object is allowed, and Ranking passes one for a row that is not an object; the rank and
// the tier are then -1.
ClanRankInfo::ClanRankInfo(const engine::Json* object)
    : ClanInfo(object),
      _rank(object ? LenientInt(*object, "rank", -1) : -1),
      _rewardIndex(object ? LenientInt(*object, "reward", -1) : -1) {}

// The copied base brings the clan's real scores along, so they are cleared here; the tier keeps
// its initial -1.
ClanRankInfo::ClanRankInfo(const ClanInfo& clan, int rank) : ClanInfo(clan), _rank(rank) {
    SetPvpScore(0);
    SetWorldOpsScore(0);
}

void ClansClient::Describe(engine::Type<ClansClient>& type) {
    type.Base<BaseRestClientDependent>();
}

std::string ClansClient::GetArenaType() {
    return Multiplayer::MultiplayerManager::IsPvpArenaEnabled() ? "clan-arena" : "clan-global";
}

// With `textAnswer` the request gets a text serializer, which the completions that read their body
// through BodyText ask for. Otherwise no serializer is named.
void ClansClient::Send(engine::HttpMethod verb, const std::string& path, engine::Json parameters,
                       RestCompletion completion, bool textAnswer) const {
    // Before the root has handed over the clients there is no service to ask: no answer, a frame later.
    if (!RestClient()) {
        // The completion is copied into the task, since this call returns before it runs. NoStatus
        // makes CreateClan and UpdateCLan report that no answer came.
        Ovix::Core::MainQueueDispatcher::Dispatch(
            [completion] { completion(RestError("null response"), engine::Json(), RestClient::NoStatus); });
        return;
    }
    RestClient()->CreateAndSend(path, verb, std::move(parameters), std::move(completion),
                                textAnswer ? std::make_shared<TextResponseSerializer>() : nullptr);
}

// The object points into `body`, so it must not be kept after the callback returns. Success can
// come with null: an answer without an error that holds an array gives true and no object.
void ClansClient::DefaultResponseProcess(const RestError& error, const engine::Json& body,
                                         const std::function<void(bool, const engine::Json*)>& callback) {
    Answer(callback, !error, body.IsObject() ? &body : nullptr);
}

void ClansClient::SearchClans(const std::string& playerId, const std::optional<std::string>& name,
                              const std::optional<std::string>& country, const std::optional<std::string>& autoJoin,
                              int from, int limit, bool fallback, bool tre, SearchCallback callback) {
    engine::Json query = engine::Json::Object{{"player_id", playerId},
                                              {"from", std::max(0, from)},
                                              {"limit", std::max(0, limit)},
                                              {"fallback", fallback ? "True" : "False"},
                                              {"tre", tre ? "True" : "False"}};
    // The table holds pointers to the optionals, so `*value` tests for presence and `**value` is
    // the text. A filter that is present but empty is left out as well.
    for (const auto& [key, value] : {std::pair{"name", &name}, {"country", &country}, {"autoJoin", &autoJoin}}) {
        if (*value && !(*value)->empty()) {
            query.Set(key, **value);
        }
    }
    Send(engine::HttpMethod::Get, "clan-search", std::move(query),
         [callback](const RestError& error, const engine::Json& body) {
             // An error gives false and no list; an answer that is not an array gives true and no
             // list. An empty array goes on below and gives true with an empty list, so callers
             // can tell nothing found from nothing readable.
             if (error || !body.IsArray()) {
                 Answer(callback, !error, std::nullopt);
                 return;
             }
             std::vector<ClanInfo> clans;
             for (const engine::Json& element : body.AsArray()) {
                 // An element that is not an object still adds an entry, so the list is as long as
                 // the array.
                 clans.emplace_back(element.IsObject() ? &element : nullptr);
             }
             Answer(callback, true, std::optional(std::move(clans)));
         });
}

void ClansClient::GetClanInfo(const std::string& clanId, ClanCallback callback) {
    Send(engine::HttpMethod::Get, ClanPath(clanId), nullptr,
         [callback](const RestError& error, const engine::Json& body) {
             // Capturing by reference is fine here, because DefaultResponseProcess runs the inner
             // callback before it returns.
             DefaultResponseProcess(error, body, [&](bool success, const engine::Json* object) {
                 Answer(callback, success,
                        success && object ? std::optional<ClanInfoFull>(ClanInfoFull(object)) : std::nullopt);
             });
         });
}

void ClansClient::GetPlayerInfo(const std::string& publicId, PlayerCallback callback) {
    Send(engine::HttpMethod::Get, "clans/players/" + Id(publicId), nullptr,
         [callback](const RestError& error, const engine::Json& body) {
             DefaultResponseProcess(error, body, [&](bool success, const engine::Json* object) {
                 Answer(
                     callback, success,
                     success && object ? std::optional<ClanPlayerDataFull>(ClanPlayerDataFull(object)) : std::nullopt);
             });
         });
}

void ClansClient::CreateClan(const std::string& ownerUserId, const ClanInfo& clan, IdCallback callback) {
    // Nothing was sent, so this counts as a refusal: the id is empty rather than none, as no clan
    // can have been founded.
    if (ownerUserId.empty()) {
        Answer(callback, false, std::optional<std::string>(""));
        return;
    }
    Send(engine::HttpMethod::Post, "clans", ClanBody(ownerUserId, clan),
         [callback](const RestError& error, const engine::Json& body, int status) {
             // An error with a status is a real refusal and goes on below to an empty id. Without
             // a status the outcome is unknown, which the missing id tells the caller.
             if (error && status == RestClient::NoStatus) {
                 Answer(callback, false, std::optional<std::string>());
                 return;
             }
             const engine::Json& id = body["clan_id"];
             // For example, a "clan_id" of "c7" gives true and "c7", the number 7 gives true and
             // an empty id, and an error with a status gives false and an empty id.
             Answer(callback, !error, std::optional(!error && id.IsString() ? id.AsString() : std::string()));
         });
}

void ClansClient::UpdateCLan(const std::string& ownerUserId, const std::string& clanId, const ClanInfo& clan,
                             UpdateCallback callback) {
    if (ownerUserId.empty() || clanId.empty()) {
        // The second value is true although nothing was sent: the outcome is known, since no
        // change can have been made.
        Answer(callback, false, true);
        return;
    }
    Send(engine::HttpMethod::Put, ClanPath(clanId), ClanBody(ownerUserId, clan),
         [callback](const RestError& error, const engine::Json&, int status) {
             // Success gives true, true; an error with a status gives false, true; an error with
             // NoStatus gives false, false, and the caller can't tell whether the change was made.
             Answer(callback, !error, !error || status != RestClient::NoStatus);
         });
}

void ClansClient::ApplyForMembership(const std::string& clanId, const std::string& userId, const std::string& message,
                                     TextCallback callback) {
    // The closing `true` asks for a text answer; BodyText gives an empty string for a body of
    // another kind.
    Send(
        engine::HttpMethod::Post, ClanPath(clanId) + "/memberships/application",
        engine::Json::Object{{"userID", userId}, {"message", message}},
        [callback](const RestError& error, const engine::Json& body) { Answer(callback, !error, BodyText(body)); },
        true);
}

void ClansClient::ResolveMembershipApplication(const std::string& clanId, const std::string& requestorUserId,
                                               const std::string& applicantPublicId, ClanMemberShipActions action,
                                               SuccessCallback callback) {
    // The action's name becomes the last part of the path, as in "application/approve", so the
    // other three actions must stop here.
    if (action != ClanMemberShipActions::Approve && action != ClanMemberShipActions::Deny) {
        engine::Log::Warning("Membership approval can only be Approve or Deny");
        Answer(callback, false);
        return;
    }
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/memberships/application/" + LowerName(action),
         Requested(applicantPublicId, requestorUserId),
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

void ClansClient::InvitePlayerToClan(const std::string& clanId, const std::string& requestorUserId,
                                     const std::string& invitedPublicId, ClanRoles role, SuccessCallback callback) {
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/memberships/invitation",
         engine::Json::Object{
             {"role", LowerName(role)}, {"requestorUserID", requestorUserId}, {"publicID", invitedPublicId}},
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

void ClansClient::ResolveInvitation(const std::string&, const std::string&, ClanMemberShipActions,
                                    SuccessCallback callback) {
    engine::Log::Warning("Invitation approval can only be Approve or Deny");
    Answer(callback, false);
}

void ClansClient::DeleteMembership(const std::string& clanId, const std::string& requestorUserId,
                                   const std::string& publicId, SuccessCallback callback) {
    Send(
        engine::HttpMethod::Post, ClanPath(clanId) + "/memberships/delete", Requested(publicId, requestorUserId),
        [callback](const RestError& error, const engine::Json& body) {
            // The text is examined even on an error, since that is where the service says the
            // membership or clan is gone. An error reading "Clan was not found with id 12" thus
            // counts as success, and removing the same player twice does not fail the second time.
            const std::string text = Lower(BodyText(body));
            const bool gone =
                text.find(GoneClan) != std::string::npos || text.find(GoneMembership) != std::string::npos;
            Answer(callback, !error || gone);
        },
        true);
}

void ClansClient::ChangeUserRole(const std::string& clanId, const std::string& requestorUserId,
                                 const std::string& publicId, ClanMemberShipActions action, SuccessCallback callback) {
    // As with applications, the action names the route. The request carries a direction and not a
    // role, so the resulting role is not known here.
    if (action != ClanMemberShipActions::Promote && action != ClanMemberShipActions::Demote) {
        engine::Log::Warning("User role change should receive onle Promote or Demote actions");
        Answer(callback, false);
        return;
    }
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/memberships/" + LowerName(action),
         Requested(publicId, requestorUserId),
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

void ClansClient::TransferOwnership(const std::string& clanId, const std::string& requestorUserId,
                                    const std::string& newOwnerPublicId, SuccessCallback callback) {
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/transfer-ownership/",
         Requested(newOwnerPublicId, requestorUserId),
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

void ClansClient::SetClanScore(const std::string& clanId, int score, IdCallback callback) {
    // The id is captured by value because the caller's string may be gone when the answer comes.
    // It is handed back on failure too, so its presence does not mean success.
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/pvp/score", engine::Json::Object{{"score", score}},
         [callback, clanId](const RestError& error, const engine::Json&) {
             Answer(callback, !error, std::optional(clanId));
         });
}

// No score is sent, only the clan's id in the path.
void ClansClient::UpdateTournamentClanScore(const std::string& clanId, SuccessCallback callback) {
    Send(engine::HttpMethod::Post, ClanPath(clanId) + "/tournament/score", nullptr,
         [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

// GetTop and GetRank share this; `rowsKey` names the array that holds their rows. After an error,
// or when that array is missing, the callback still runs, with an empty list.
void ClansClient::Ranking(const std::string& path, const std::string& rowsKey, RankingCallback callback) const {
    Send(engine::HttpMethod::Get, path, nullptr, [callback, rowsKey](const RestError& error, const engine::Json& body) {
        std::vector<ClanRankInfo> rows;
        if (!error && body[rowsKey].IsArray()) {
            for (const engine::Json& row : body[rowsKey].AsArray()) {
                // A row that is not an object is kept with rank -1, so positions match the
                // answer's array.
                rows.emplace_back(row.IsObject() ? &row : nullptr);
            }
        }
        const engine::Json& clan = body["clan"];
        // The rank is parsed from its plain text, so text that is not an integer ends as NoRank
        // instead of failing the whole answer.
        const std::optional<int> rank =
            clan.IsObject() ? engine::TryParseInt(VantorUtils::PlainText(clan["rank"])) : std::nullopt;
        Answer(callback, !error, rows, rank.value_or(NoRank));
    });
}

void ClansClient::GetTop(const std::string& clanId, const std::string& type, RankingCallback callback) {
    Ranking(ClanPath(clanId) + "/rankings/" + Id(type) + "/top/", "top", std::move(callback));
}

void ClansClient::GetRank(const std::string& clanId, const std::string& type, RankingCallback callback) {
    Ranking(ClanPath(clanId) + "/rankings/" + Id(type) + "/rank/", "neighbors", std::move(callback));
}

void ClansClient::GetChatInfo(const std::string& userId, ChatInfoCallback callback) {
    Send(engine::HttpMethod::Get, ClanPath(userId) + "/chatinfo", nullptr,
         [callback](const RestError& error, const engine::Json& body) {
             if (error) {
                 Answer(callback, false, std::string(), std::string(), false, false);
                 return;
             }
             const auto text = [&](std::string_view key) {
                 return body[key].IsString() ? body[key].AsString() : std::string();
             };
             // The two flags are read differently: "use_ssl" goes through text and ignores case,
             // so "True" counts, while "is_auth" must be a JSON boolean and anything else gives
             // false.
             const bool tls = Lower(VantorUtils::PlainText(body["use_ssl"])) == "true";
             const bool authenticated = body["is_auth"].IsBool() && body["is_auth"].AsBool();
             Answer(callback, true, text("chat_url"), text("history_url"), tls, authenticated);
         });
}

void ClansClient::GetRewards(const std::string& playerId, const std::string& clanId, const std::string& type,
                             RewardsCallback callback) {
    // An empty id or type would leave an empty segment in the path, so the call ends here with no
    // request.
    if (playerId.empty() || clanId.empty() || type.empty()) {
        Answer(callback, false, false, engine::Json());
        return;
    }
    Send(engine::HttpMethod::Get, "players/" + Id(playerId) + "/" + ClanPath(clanId) + "/" + Id(type) + "/prize",
         nullptr, [callback](const RestError& error, const engine::Json& body) {
             const engine::Json& worker = body["worker"];
             // The comparison is exact and the prize is read independently of it, so callers
             // should look at this flag before taking a null prize to mean that there is none.
             const bool processing = worker.IsString() && worker.AsString() == "processing";
             const engine::Json& prize = body["prize"];
             Answer(callback, !error, processing, prize.IsObject() ? prize : engine::Json());
         });
}

void ClansClient::CollectReward(const std::string& playerId, const std::string& clanId, const std::string& prizeId,
                                SuccessCallback callback) {
    // Collecting is a DELETE on the prize's own path. Unlike GetRewards it does not check for
    // empty ids, so callers must pass real ones.
    Send(engine::HttpMethod::Delete, "players/" + Id(playerId) + "/" + ClanPath(clanId) + "/prize/" + Id(prizeId),
         nullptr, [callback](const RestError& error, const engine::Json&) { Answer(callback, !error); });
}

}  // namespace quorrel::Game::Clans
