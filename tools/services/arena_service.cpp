// The arena's matchmaking and its result, over one WebSocket address per player: "/arena/" and the player's id.
// A simulated search ("matchmaking.joinArena") is answered with a match of authored opponents; the result of that
// match ("match.reportArenaResult") with the player's place as rank and a score change that moves their ranking
// points on the ranking service (its table of players), counted over the players the match was made with, whatever
// the report says. A result of a match that no search made, or that was made for others, is refused. The matchmaking
// socket and the result socket share the address; a player's first connection after a match found is taken for the
// result socket, whose opening has a failure name of its own ("match.open").
//
// An online search ("arena_matchmaking.searchArenaMatch") waits in a queue until a second player searches; then all who
// wait meet in one match on the game server of these services, whose address the match found names. What a searcher
// sent (gear, rating, rifle, insignia) is kept for the game server, which shows it to the other players.

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "services/arena_results.h"
#include "services/content.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr const char* OpponentsFile = "arena/opponents.json";
constexpr int MaxOpponents = 5;
constexpr int NormalClosure = 1000;
/// The most players an online match takes, the searcher included.
constexpr size_t MaxOnlinePlayers = 6;
constexpr int SearchTimeoutSeconds = 60;
constexpr int SearchEstimateSeconds = 30;

struct Opponents {
    std::vector<engine::Json> entries;
    int perMatch = 1;
};

Opponents ReadOpponents(const Content& content) {
    const engine::JsonReader file = content.Read(OpponentsFile);
    file.AllowOnly({"opponentsPerMatch", "opponents"});
    Opponents opponents;
    opponents.perMatch = file["opponentsPerMatch"].Int();
    if (opponents.perMatch < 1 || opponents.perMatch > MaxOpponents) {
        file["opponentsPerMatch"].Fail("expected 1 to 5, as many as the briefing shows");
    }
    for (const engine::JsonReader& entry : file["opponents"].Elements()) {
        entry.AllowOnly({"name", "gear_rating", "weapon_damage", "current_weapon", "rank", "current_patent", "gear_set",
                         "country_code"});
        if (entry["name"].String().empty()) {
            entry["name"].Fail("expected a name");
        }
        if (const int patent = entry["current_patent"].Int(); patent < 0 || patent > 17) {
            entry["current_patent"].Fail("expected an insignia from 0 to 17");
        }
        entry["gear_rating"].Int();
        entry["weapon_damage"].Int();
        entry["rank"].Int();
        entry["current_weapon"].String();
        entry["country_code"].String();
        opponents.entries.push_back(entry.Value());
    }
    if (opponents.entries.size() < static_cast<size_t>(opponents.perMatch)) {
        file["opponents"].Fail("expected at least as many opponents as a match takes");
    }
    return opponents;
}

engine::Json Frame(std::string_view type, engine::Json args) {
    return engine::Json::Object{{"type", std::string(type)}, {"args", std::move(args)}};
}

/// An integer that the client sent as a JSON integer.
std::optional<int64_t> IntegerArg(const engine::Json& args, std::string_view name) {
    const engine::Json* value = args.Find(name);
    return value != nullptr && value->IsInteger() ? std::optional(value->AsInteger()) : std::nullopt;
}

class Arena {
public:
    Arena(Store& store, Opponents opponents) : _store(store), _opponents(std::move(opponents)) {
        _store.Run(
            "CREATE TABLE IF NOT EXISTS arena_matches (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL)");
        ArenaResults::Prepare(_store);
        CreateSearchesTable(_store);
    }

    /// The last search of each player, as the game server reads it.
    static void CreateSearchesTable(Store& store) {
        store.Run(
            "CREATE TABLE IF NOT EXISTS arena_searches (player_id TEXT PRIMARY KEY, gear TEXT NOT NULL, "
            "gear_rating TEXT NOT NULL, weapon_damage TEXT NOT NULL, current_weapon TEXT NOT NULL, "
            "current_patent TEXT NOT NULL)");
    }

    std::string UpgradeName(const std::string& player) {
        const std::scoped_lock lock(_lock);
        return _matched.erase(player) > 0 ? "match.open" : "matchmaking.open";
    }

    void Message(const std::shared_ptr<SocketPeer>& peer, const std::string& text) {
        const std::string& player = peer->Captures().at(0);
        engine::Json frame;
        try {
            frame = engine::Json::Parse(text);
        } catch (const engine::Error& error) {
            engine::Log::Warning("services: arena: a frame from {} is not JSON: {}", player, error.what());
            peer->Send(Frame("Error", engine::Json::Object{{"message", "not JSON"}}).Dump());
            return;
        }
        const engine::Json* route = frame.IsObject() ? frame.Find("route") : nullptr;
        const engine::Json* args = frame.IsObject() ? frame.Find("args") : nullptr;
        if (route == nullptr || !route->IsString() || args == nullptr || !args->IsObject()) {
            engine::Log::Warning("services: arena: a frame from {} lacks its route or args", player);
            peer->Send(Frame("Error", engine::Json::Object{{"message", "expected route and args"}}).Dump());
            return;
        }
        const std::string& name = route->AsString();
        if (name == "matchmaking.joinArena") {
            Join(peer, player);
        } else if (name == "arena_matchmaking.searchArenaMatch") {
            Search(peer, player, *args);
        } else if (name == "arena_matchmaking.cancel" || name == "matchmaking.cancel") {
            const std::string prefix = name.substr(0, name.find('.'));
            LeaveQueue(player);
            peer->Send(Frame(prefix + ".removedFromQueue", engine::Json::Object{}).Dump());
            peer->Close(NormalClosure, "Removed from queue");
        } else if (name == "match.reportArenaResult") {
            Report(peer, player, *args);
        } else {
            engine::Log::Warning("services: arena: unknown route {} from {}", name, player);
        }
    }

private:
    struct Searcher {
        std::weak_ptr<SocketPeer> peer;
        std::string player;
    };

    static std::string TextArg(const engine::Json& args, std::string_view name) {
        const engine::Json* value = args.Find(name);
        return value != nullptr && value->IsString() ? value->AsString() : "";
    }

    /// Serves a search's failure that answers in place of a match: a close, a body or an error.
    static bool AnsweredByFailure(SocketPeer& peer, const Failure& failure) {
        switch (failure.kind) {
            case Failure::Kind::Close:
                peer.Close(NormalClosure, "Closed before a match was found");
                return true;
            case Failure::Kind::Body:
                peer.Send(failure.body);
                return true;
            case Failure::Kind::Status:
                peer.Send(Frame("Error", engine::Json::Object{{"code", failure.status}}).Dump());
                return true;
            case Failure::Kind::Stall:
            case Failure::Kind::Empty:
                return false;
        }
        return false;
    }

    void Search(const std::shared_ptr<SocketPeer>& peer, const std::string& player, const engine::Json& args) {
        const std::optional<Failure> failure = peer->FailureOf("arena_matchmaking.searchArenaMatch");
        if (failure && failure->kind == Failure::Kind::Stall) {
            // Late, and then as usual, unless the searcher has given up or gone meanwhile.
            const uint64_t search = ++_searches;
            {
                const std::scoped_lock lock(_lock);
                _stalled[player] = search;
            }
            peer->After(failure->seconds, [this, peer, player, args, search] {
                {
                    const std::scoped_lock lock(_lock);
                    const auto found = _stalled.find(player);
                    if (found == _stalled.end() || found->second != search) {
                        return;
                    }
                    _stalled.erase(found);
                }
                Queue(peer, player, args);
            });
            return;
        }
        // A failure that answers nothing is silence: the search's own deadline ends it.
        if (failure) {
            AnsweredByFailure(*peer, *failure);
            return;
        }
        Queue(peer, player, args);
    }

    void Queue(const std::shared_ptr<SocketPeer>& peer, const std::string& player, const engine::Json& args) {
        _store.Run(
            "INSERT OR REPLACE INTO arena_searches (player_id, gear, gear_rating, weapon_damage, current_weapon, "
            "current_patent) VALUES (?, ?, ?, ?, ?, ?)",
            {player, TextArg(args, "gear"), TextArg(args, "rg"), TextArg(args, "wd"), TextArg(args, "cw"),
             TextArg(args, "cp")});
        peer->Send(
            Frame("arena_matchmaking.waitingForMatch",
                  engine::Json::Object{{"timeout", SearchTimeoutSeconds}, {"estimatedTimeout", SearchEstimateSeconds}})
                .Dump());
        const std::scoped_lock lock(_lock);
        std::erase_if(_queue,
                      [&](const Searcher& searcher) { return searcher.player == player || searcher.peer.expired(); });
        _queue.push_back({.peer = peer, .player = player});
        if (_queue.size() < 2) {
            return;
        }
        std::vector<Searcher> players;
        while (!_queue.empty() && players.size() < MaxOnlinePlayers) {
            players.push_back(std::move(_queue.front()));
            _queue.erase(_queue.begin());
        }
        _store.Run("INSERT INTO arena_matches (player_id) VALUES (?)", {players.front().player});
        const std::string matchId = "m" + _store.Run("SELECT last_insert_rowid()").at(0).at(0);
        std::vector<std::string> ids;
        for (const Searcher& searcher : players) {
            ids.push_back(searcher.player);
        }
        ArenaResults::Enter(_store, matchId, ids, static_cast<int64_t>(ids.size()));
        const std::string found =
            Frame("arena_matchmaking.matchFound",
                  engine::Json::Object{
                      {"host", peer->ListenerHost()}, {"matchId", matchId}, {"avgScore", 900}, {"avgElo", 1000}})
                .Dump();
        for (const Searcher& searcher : players) {
            if (const std::shared_ptr<SocketPeer> other = searcher.peer.lock()) {
                other->Send(found);
            }
        }
    }

    void LeaveQueue(const std::string& player) {
        const std::scoped_lock lock(_lock);
        _stalled.erase(player);
        std::erase_if(_queue, [&](const Searcher& searcher) { return searcher.player == player; });
    }

    void Join(const std::shared_ptr<SocketPeer>& peer, const std::string& player) {
        const std::optional<Failure> failure = peer->FailureOf("matchmaking.joinArena");
        // A match found that a test authored is one that these services made for the player.
        if (failure && failure->kind == Failure::Kind::Body) {
            EnterServedMatch(failure->body, player);
        }
        // At once: the game makes its own wait before it asks, and a game on a stepped clock outruns any other.
        if (failure && AnsweredByFailure(*peer, *failure)) {
            return;
        }
        const double delay = failure && failure->kind == Failure::Kind::Stall ? failure->seconds : 0;
        const bool withoutOpponents = failure && failure->kind == Failure::Kind::Empty;
        peer->After(delay, [this, peer, player, withoutOpponents] {
            peer->Send(Frame("matchmaking.matchFound", MatchFound(player, withoutOpponents)).Dump());
            const std::scoped_lock lock(_lock);
            _matched.insert(player);
        });
    }

    void EnterServedMatch(const std::string& body, const std::string& player) {
        try {
            const engine::Json frame = engine::Json::Parse(body);
            const engine::Json* type = frame.IsObject() ? frame.Find("type") : nullptr;
            const engine::Json* args = frame.IsObject() ? frame.Find("args") : nullptr;
            const engine::Json* matchId = args != nullptr && args->IsObject() ? args->Find("matchId") : nullptr;
            const engine::Json* opponents = args != nullptr && args->IsObject() ? args->Find("opponents") : nullptr;
            if (type != nullptr && type->IsString() && type->AsString() == "matchmaking.matchFound" &&
                matchId != nullptr && matchId->IsString()) {
                const size_t others = opponents != nullptr && opponents->IsArray() ? opponents->AsArray().size() : 0;
                ArenaResults::Enter(_store, matchId->AsString(), {player}, static_cast<int64_t>(others + 1));
            }
        } catch (const std::exception&) {
            // A body that is no frame finds no match.
        }
    }

    engine::Json MatchFound(const std::string& player, bool withoutOpponents) {
        _store.Run("INSERT INTO arena_matches (player_id) VALUES (?)", {player});
        const int64_t number = std::stoll(_store.Run("SELECT last_insert_rowid()").at(0).at(0));
        engine::Json opponents = engine::Json::Array{};
        if (!withoutOpponents) {
            for (int i = 0; i < _opponents.perMatch; ++i) {
                const size_t index = static_cast<size_t>(number * _opponents.perMatch + i) % _opponents.entries.size();
                opponents.Add(engine::Json::Object{{"public_id", "bot" + std::to_string(index)},
                                                   {"metadata", _opponents.entries[index]}});
            }
        }
        const std::string matchId = "m" + std::to_string(number);
        ArenaResults::Enter(_store, matchId, {player}, static_cast<int64_t>(opponents.AsArray().size() + 1));
        return engine::Json::Object{
            {"matchId", matchId}, {"avgScore", 900}, {"avgElo", 1000}, {"opponents", std::move(opponents)}};
    }

    void Report(const std::shared_ptr<SocketPeer>& peer, const std::string& player, const engine::Json& args) {
        const engine::Json* reported = args.Find("playerId");
        const engine::Json* matchId = args.Find("matchId");
        const std::optional<int64_t> position = IntegerArg(args, "position");
        const std::optional<int64_t> reportedPlayers = IntegerArg(args, "playersCount");
        const bool wellFormed = reported != nullptr && reported->IsString() && reported->AsString() == player &&
                                matchId != nullptr && matchId->IsString() && position && reportedPlayers;
        // The game reports the players of its match, but the match was made here: its own count holds. Only a match
        // made before the store kept its count goes by the report, as it did then.
        const int64_t players =
            wellFormed ? ArenaResults::Size(_store, matchId->AsString()).value_or(*reportedPlayers) : 0;
        if (!wellFormed || players < 1 || players > MaxOpponents + 1 ||
            (*position != -1 && (*position < 1 || *position > players))) {
            engine::Log::Warning("services: arena: a malformed result from {}: {}", player, args.Dump());
            peer->Send(Frame("match.arenaMatchResult",
                             engine::Json::Object{{"matchId", matchId != nullptr ? *matchId : engine::Json()},
                                                  {"score", 0},
                                                  {"success", false}})
                           .Dump());
            return;
        }
        const std::optional<Failure> failure = peer->FailureOf("match.reportArenaResult");
        double delay = 0;
        if (failure) {
            switch (failure->kind) {
                case Failure::Kind::Close:
                    peer->Drop();
                    return;
                case Failure::Kind::Empty:
                    return;
                case Failure::Kind::Body:
                    peer->Send(failure->body);
                    return;
                case Failure::Kind::Status:
                    peer->Send(Frame("match.arenaMatchResult",
                                     engine::Json::Object{{"matchId", *matchId}, {"score", 0}, {"success", false}})
                                   .Dump());
                    return;
                case Failure::Kind::Stall:
                    delay = failure->seconds;
                    break;
            }
        }
        const int64_t place = *position == -1 ? players : *position;
        const std::optional<int64_t> delta = ArenaResults::Record(_store, player, matchId->AsString(), place, players);
        if (!delta) {
            engine::Log::Warning("services: arena: a result from {} of match {}, which was not made for them", player,
                                 matchId->AsString());
            peer->Send(Frame("match.arenaMatchResult",
                             engine::Json::Object{{"matchId", *matchId}, {"score", 0}, {"success", false}})
                           .Dump());
            return;
        }
        engine::Json result = engine::Json::Object{
            {"matchId", *matchId}, {"score", 0}, {"success", true}, {"rank", place}, {"scoreDelta", *delta}};
        peer->After(delay,
                    [peer, text = Frame("match.arenaMatchResult", std::move(result)).Dump()] { peer->Send(text); });
    }

    Store& _store;
    const Opponents _opponents;
    std::mutex _lock;
    std::set<std::string> _matched;
    /// Online searchers, first come first.
    std::vector<Searcher> _queue;
    /// Searches held back by a stall, by player: the number of each player's latest, which alone may still join.
    std::map<std::string, uint64_t> _stalled;
    std::atomic<uint64_t> _searches = 0;
};

void Open(Routes& routes, Context& context) {
    auto arena = std::make_shared<Arena>(context.store, ReadOpponents(context.content));
    routes.SocketAddress("matchmakingUrl", "/arena/");
    routes.Socket("arena", "/arena/([A-Za-z0-9_-]{1,64})",
                  {.upgradeName =
                       [arena](const std::vector<std::string>& captures) { return arena->UpgradeName(captures.at(0)); },
                   .opened = {},
                   .message = [arena](const std::shared_ptr<SocketPeer>& peer,
                                      const std::string& text) { arena->Message(peer, text); },
                   .closed = {},
                   .failureNames = {"matchmaking.open", "match.open", "matchmaking.joinArena",
                                    "arena_matchmaking.searchArenaMatch", "match.reportArenaResult"}});
}

const Registration registration("arena", Open);

}  // namespace
}  // namespace services
