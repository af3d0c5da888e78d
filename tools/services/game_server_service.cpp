// The game server of an online arena match, over one WebSocket address per player: "/" and the player's id, which
// must be registered with the ranking service. It is authoritative: it places the players, echoes and judges every
// shot, kills at health 0 or below, sends respawns and headings, and gives each player its place at the end. A
// player's health is the gear rating of its last search, never below the game's least health, as every copy of the
// game counts it; the other players are shown that rating itself, with its rifle and gear.
//
// Players meet by match id: the clients that say ready with the same id share a room; a player the matchmaking did not
// put in that match is refused. A player has one seat: a second connection of his while the first is open is not him,
// and a later one takes the seat only once the first has ended, as a reconnection does. A player whose connection
// ends and who does not come back within `LeaveGraceSeconds` has left; when fewer than two are left in a match under
// way, each of them is sent the result unasked, which ends the match. A room opens its round once it
// has `PlayersPerRoom` players, or `GatherSeconds` after its second one came. A frame for another match, from a player
// the room does not hold, or that names an unknown target is logged and dropped; a malformed frame is only logged,
// since an "Error" ends a running match. A failure asked of a route by its name
// ("match.ready", "match.gameMessage", ...) serves that frame instead: "empty" is silence, "body:TEXT" sends TEXT, a
// status sends an "Error" with that code, "close" drops the connection and "stall:S" handles the frame S seconds late.

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "services/arena_results.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr const char* SpawnFile = "Game/Multiplayer/PvpArenaLevels/spawnPointsData.txt";
constexpr size_t PlayersPerRoom = 6;
constexpr double GatherSeconds = 2;
/// The rating a game gives an opponent whose rating it cannot read.
constexpr int UnknownGearRating = 280;
/// The game's least health for a player in the arena, whatever the gear.
constexpr int LeastHealth = 300;
constexpr double MaxDamage = 1000;
constexpr int64_t RespawnMilliseconds = 5000;
// The game's own score rules, so that its feed and its leaderboard agree; every rifle counts as of the first tier.
constexpr int KillPoints = 10;
constexpr int StreakStep = 5;
constexpr int MaxStreakBonus = 30;
constexpr int RevengePoints = 10;
constexpr int HeadshotPoints = 2;
constexpr int NormalClosure = 1000;
/// Longer than a client's first tries to connect again after a lost connection.
constexpr double LeaveGraceSeconds = 20;

struct SpawnPoint {
    double x = 0, y = 0, z = 0;
};

std::vector<SpawnPoint> ReadSpawnPoints(const Content& content) {
    const engine::JsonReader file = content.Read(SpawnFile);
    std::vector<SpawnPoint> points;
    for (const engine::JsonReader& entry : file.Elements()) {
        const engine::JsonReader position = entry["point"]["position"];
        if (entry["point"]["index"].Int() != static_cast<int>(points.size())) {
            entry["point"]["index"].Fail("expected the spots in the order of their index");
        }
        points.push_back({position["x"].Double(), position["y"].Double(), position["z"].Double()});
    }
    if (points.size() < 2) {
        file.Fail("expected at least two spawn spots");
    }
    return points;
}

engine::Json Frame(std::string_view type, engine::Json args) {
    return engine::Json::Object{{"type", std::string(type)}, {"args", std::move(args)}};
}

struct Score {
    int kills = 0, deaths = 0, score = 0, streak = 0;
    std::string lastKiller;

    engine::Json ToJson() const {
        return engine::Json::Object{
            {"kills", kills}, {"deaths", deaths}, {"score", score}, {"streak", streak}, {"last_killer", lastKiller}};
    }
};

struct Member {
    /// Weak: the listener owns its connections, and this server is owned by the listener's routes.
    std::weak_ptr<SocketPeer> peer;
    /// Whether that connection has ended, which frees the seat for the player's next one.
    bool gone = false;
    std::string playerId;
    std::string publicId;
    std::string name;
    std::string country;
    int patent = 0;
    int gearRating = UnknownGearRating;
    int weaponDamage = 0;
    std::string weapon;
    std::string gear;
    bool loaded = false;
    double health = LeastHealth;
    int spawnIndex = 0;
    int64_t respawnDate = 0;
    bool respawning = false;
    bool left = false;

    /// At full health: the gear rating, as the others are shown it, and never below the game's least health.
    double Health() const { return std::max(gearRating, LeastHealth); }
    Score score;
    engine::Json status = engine::Json::Object{{"ry", 0.0}, {"aim", 0.0}};
};

/// Whether the connection speaks for the member: the one that holds the seat, or a new one once that has ended,
/// which takes the seat, as a reconnection does. Another, while the first is there, is not the member.
bool TakeSeat(Member& member, const std::shared_ptr<SocketPeer>& peer) {
    const std::shared_ptr<SocketPeer> holder = member.peer.lock();
    if (holder == peer) {
        return true;
    }
    if (holder && !member.gone) {
        engine::Log::Warning("services: game: a second connection of {} while the first is open", member.playerId);
        return false;
    }
    member.peer = peer;
    member.gone = false;
    return true;
}

struct Room {
    std::string matchId;
    std::vector<Member> members;
    bool started = false;
    bool loaded = false;
    /// Its result has been sent unasked.
    bool ended = false;

    Member* Find(const std::string& publicId) {
        for (Member& member : members) {
            if (member.publicId == publicId) {
                return &member;
            }
        }
        return nullptr;
    }
};

class GameServer {
public:
    GameServer(Store& store, Clock& clock, std::vector<SpawnPoint> spawns, engine::Json metadata)
        : _store(store), _clock(clock), _spawns(std::move(spawns)), _metadata(std::move(metadata)) {
        ArenaResults::Prepare(_store);
    }

    void Message(const std::shared_ptr<SocketPeer>& peer, const std::string& text) {
        const std::string& player = peer->Captures().at(0);
        engine::Json frame;
        try {
            frame = engine::Json::Parse(text);
        } catch (const engine::Error& error) {
            engine::Log::Warning("services: game: a frame from {} is not JSON: {}", player, error.what());
            return;
        }
        const engine::Json* route = frame.IsObject() ? frame.Find("route") : nullptr;
        const engine::Json* args = frame.IsObject() ? frame.Find("args") : nullptr;
        const engine::Json* matchId = args != nullptr && args->IsObject() ? args->Find("matchId") : nullptr;
        if (route == nullptr || !route->IsString() || matchId == nullptr || !matchId->IsString() ||
            matchId->AsString().empty()) {
            engine::Log::Warning("services: game: a frame from {} lacks its route or match id: {}", player, text);
            return;
        }
        const std::string& name = route->AsString();
        if (const std::optional<Failure> failure = peer->FailureOf(name)) {
            switch (failure->kind) {
                case Failure::Kind::Empty:
                    return;
                case Failure::Kind::Body:
                    peer->Send(failure->body);
                    return;
                case Failure::Kind::Close:
                    peer->Drop();
                    return;
                case Failure::Kind::Status:
                    peer->Send(engine::Json(engine::Json::Object{{"type", "Error"}, {"code", failure->status}}).Dump());
                    return;
                case Failure::Kind::Stall:
                    peer->After(failure->seconds, [this, peer, frame = std::move(frame)] { Handle(peer, frame); });
                    return;
            }
        }
        Handle(peer, frame);
    }

    /// A connection has ended: its player has left unless another connection of theirs has come by the end of the
    /// grace. The grace is the room's, so it runs out whoever else's connection ends meanwhile.
    void Closed(const std::shared_ptr<SocketPeer>& peer) {
        const std::scoped_lock lock(_lock);
        for (auto& [matchId, room] : _rooms) {
            for (Member& member : room.members) {
                if (member.peer.lock() != peer) {
                    continue;
                }
                member.gone = true;
                if (!room.loaded || room.ended) {
                    return;
                }
                // Held weakly rather than by its address, which a later connection may be given.
                const std::weak_ptr<SocketPeer> gone = peer;
                peer->Later(LeaveGraceSeconds, [this, matchId, player = member.playerId, gone] {
                    const std::scoped_lock lock(_lock);
                    if (const auto found = _rooms.find(matchId); found != _rooms.end()) {
                        Leave(found->second, player, gone.lock().get());
                    }
                });
                return;
            }
        }
    }

private:
    void Leave(Room& room, const std::string& player, const SocketPeer* gone) {
        std::vector<Member*> present;
        for (Member& member : room.members) {
            const std::shared_ptr<SocketPeer> peer = member.peer.lock();
            if (member.playerId == player && (!peer || peer.get() == gone)) {
                member.left = true;
                engine::Log::Info("services: game: {} has left match {}", player, room.matchId);
            }
            if (!member.left && peer) {
                present.push_back(&member);
            }
        }
        if (present.size() >= 2 || room.ended) {
            return;
        }
        room.ended = true;
        for (const Member* member : present) {
            Send(*member, Frame("match.arenaMatchResult", Result(room, *member)).Dump());
        }
    }

    void Handle(const std::shared_ptr<SocketPeer>& peer, const engine::Json& frame) {
        const std::string& player = peer->Captures().at(0);
        const engine::Json* args = frame.Find("args");
        const engine::Json* matchId = args->Find("matchId");
        const std::string& name = frame["route"].AsString();
        const std::scoped_lock lock(_lock);
        if (name == "match.ready") {
            Ready(peer, player, matchId->AsString());
            return;
        }
        const auto room = _rooms.find(matchId->AsString());
        Member* member = nullptr;
        if (room != _rooms.end()) {
            for (Member& candidate : room->second.members) {
                member = candidate.playerId == player ? &candidate : member;
            }
        }
        if (member == nullptr) {
            engine::Log::Warning("services: game: {} is in no match {}", player, matchId->AsString());
            return;
        }
        if (!TakeSeat(*member, peer)) {
            return;
        }
        if (name == "match.onLevelLoaded") {
            member->loaded = true;
            LevelLoaded(room->second);
        } else if (name == "match.reportMatchEnd") {
            peer->Send(Frame("match.arenaMatchResult", Result(room->second, *member)).Dump());
        } else if (name == "match.gameMessage") {
            const engine::Json* msg = args->Find("msg");
            if (msg == nullptr || !msg->IsObject()) {
                engine::Log::Warning("services: game: a game message from {} without its body", player);
                return;
            }
            GameMessage(room->second, *member, *msg);
        } else {
            engine::Log::Warning("services: game: unknown route {} from {}", name, player);
        }
    }

    void Ready(const std::shared_ptr<SocketPeer>& peer, const std::string& player, const std::string& matchId) {
        const auto rows = _store.Run(
            "SELECT public_id, name, coalesce(country_code, ''), current_patent FROM pvp_players WHERE id = ?",
            {player});
        if (rows.empty()) {
            engine::Log::Warning("services: game: {} is not a registered player", player);
            peer->Send(engine::Json(engine::Json::Object{{"type", "Error"}, {"code", "unknown_player"}}).Dump());
            peer->Close(NormalClosure, "Unknown player");
            return;
        }
        if (!ArenaResults::TookPart(_store, player, matchId)) {
            engine::Log::Warning("services: game: {} is not a player of match {}", player, matchId);
            peer->Send(engine::Json(engine::Json::Object{{"type", "Error"}, {"code", "unknown_match"}}).Dump());
            peer->Close(NormalClosure, "Unknown match");
            return;
        }
        Room& room = _rooms[matchId];
        room.matchId = matchId;
        for (Member& member : room.members) {
            if (member.playerId == player) {
                TakeSeat(member, peer);
                return;
            }
        }
        if (room.started) {
            engine::Log::Warning("services: game: {} came after match {} began", player, matchId);
            peer->Send(engine::Json(engine::Json::Object{{"type", "match.readyTimeout"}, {"matchId", matchId}}).Dump());
            return;
        }
        Member joining{.peer = peer,
                       .playerId = player,
                       .publicId = rows[0][0],
                       .name = rows[0][1],
                       .country = rows[0][2],
                       .patent = std::stoi(rows[0][3])};
        const auto search = _store.Run(
            "SELECT gear, gear_rating, weapon_damage, current_weapon FROM arena_searches WHERE player_id = ?",
            {player});
        if (!search.empty()) {
            joining.gear = search[0][0];
            joining.gearRating = engine::TryParseInt(search[0][1]).value_or(UnknownGearRating);
            joining.weaponDamage = engine::TryParseInt(search[0][2]).value_or(0);
            joining.weapon = search[0][3];
        }
        joining.health = joining.Health();
        room.members.push_back(std::move(joining));
        if (room.members.size() >= PlayersPerRoom) {
            StartRoom(room);
        } else if (room.members.size() == 2) {
            peer->Later(GatherSeconds, [this, matchId] {
                const std::scoped_lock lock(_lock);
                if (const auto found = _rooms.find(matchId); found != _rooms.end()) {
                    StartRoom(found->second);
                }
            });
        }
    }

    engine::Json Target(const Member& member) const {
        engine::Json metadata = _metadata;
        metadata.Set("name", member.name);
        metadata.Set("current_patent", member.patent);
        metadata.Set("country_code", member.country);
        metadata.Set("gear_rating", member.gearRating);
        if (!member.weapon.empty()) {
            metadata.Set("current_weapon", member.weapon);
            metadata.Set("weapon_damage", member.weaponDamage);
        }
        metadata.Set("gear_set", member.gear.empty() ? engine::Json() : engine::Json(member.gear));
        return engine::Json::Object{{"public_id", member.publicId}, {"metadata", std::move(metadata)}};
    }

    void StartRoom(Room& room) {
        if (room.started) {
            return;
        }
        room.started = true;
        for (const Member& member : room.members) {
            engine::Json targets = engine::Json::Array{};
            for (const Member& other : room.members) {
                if (other.publicId != member.publicId) {
                    targets.Add(Target(other));
                }
            }
            Send(member, engine::Json(engine::Json::Object{{"type", "match.roomConnected"},
                                                           {"matchId", room.matchId},
                                                           {"args", engine::Json::Object{{"targets", targets}}}})
                             .Dump());
        }
    }

    int64_t NowMilliseconds() const {
        return static_cast<int64_t>((_clock.Now() - engine::DateTime::UnixEpoch()).TotalMilliseconds());
    }

    engine::Json SpawnInfo(const Member& member) const {
        const SpawnPoint& point = _spawns.at(static_cast<size_t>(member.spawnIndex));
        return engine::Json::Object{
            {"respawn_date", member.respawnDate},
            {"respawn_index", member.spawnIndex},
            {"spawn_position", engine::Json::Object{{"x", point.x}, {"y", point.y}, {"z", point.z}}}};
    }

    engine::Json Places(Room& room) const {
        std::vector<const Member*> order;
        for (const Member& member : room.members) {
            order.push_back(&member);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const Member* a, const Member* b) { return a->score.score > b->score.score; });
        engine::Json places = engine::Json::Object{};
        for (size_t i = 0; i < order.size(); ++i) {
            places.Set(order[i]->publicId, static_cast<int64_t>(i + 1));
        }
        return places;
    }

    void LevelLoaded(Room& room) {
        if (room.loaded) {
            return;
        }
        for (const Member& member : room.members) {
            if (!member.loaded) {
                return;
            }
        }
        room.loaded = true;
        engine::Json spawns = engine::Json::Object{};
        for (size_t i = 0; i < room.members.size(); ++i) {
            Member& member = room.members[i];
            member.spawnIndex = static_cast<int>(i * _spawns.size() / room.members.size());
            member.respawnDate = NowMilliseconds();
            spawns.Set(member.publicId, SpawnInfo(member));
        }
        const engine::Json setup = engine::Json::Object{{"spawn_infos", spawns}, {"players_positions", Places(room)}};
        Broadcast(room, engine::Json::Object{{"type", "match.levelLoaded"},
                                             {"matchId", room.matchId},
                                             {"args", engine::Json::Object{{"setup_info", setup}}}});
    }

    static void Send(const Member& member, std::string text) {
        if (const std::shared_ptr<SocketPeer> peer = member.peer.lock()) {
            peer->Send(std::move(text));
        }
    }

    void Broadcast(Room& room, const engine::Json& frame) {
        const std::string text = frame.Dump();
        for (const Member& member : room.members) {
            Send(member, text);
        }
    }

    void SendBody(Room& room, engine::Json body, const Member* only = nullptr) {
        body.Set("matchId", room.matchId);
        const engine::Json frame = Frame("match.gameMessage", engine::Json::Object{{"msg", std::move(body)}});
        if (only != nullptr) {
            Send(*only, frame.Dump());
        } else {
            Broadcast(room, frame);
        }
    }

    void GameMessage(Room& room, Member& sender, const engine::Json& msg) {
        const engine::Json* subtype = msg.Find("subtype");
        const std::string kind = subtype != nullptr && subtype->IsString() ? subtype->AsString() : "";
        if (kind == "match.characterUpdate") {
            const engine::Json* status = msg.Find("status");
            if (status != nullptr && status->IsObject()) {
                sender.status = *status;
            }
            engine::Json characters = engine::Json::Object{};
            characters.Set(sender.publicId,
                           engine::Json::Object{{"public_id", sender.publicId}, {"status", sender.status}});
            SendBody(room, engine::Json::Object{{"subtype", kind}, {"characters", std::move(characters)}});
        } else if (kind == "match.shotMsg") {
            Shot(room, sender, msg);
        } else if (kind == "match.respawnMsg") {
            if (sender.respawning && Flag(msg, "respawnBought") == 1) {
                // Bought: back at once, where the game put the player.
                sender.respawning = false;
                sender.health = sender.Health();
            } else if (sender.respawning) {
                SendRespawn(room, sender);
            }
        } else if (kind == "match.reconnected") {
            engine::Json state = engine::Json::Object{};
            for (const Member& member : room.members) {
                engine::Json spawn = SpawnInfo(member);
                spawn.Set("is_respawning", member.respawning ? "true" : "false");
                state.Set(member.publicId, engine::Json::Object{{"health", member.health},
                                                                {"spawn_info", std::move(spawn)},
                                                                {"score_info", member.score.ToJson()}});
            }
            SendBody(room, engine::Json::Object{{"subtype", "match.resyncState"}, {"arena_state", std::move(state)}},
                     &sender);
        } else {
            engine::Log::Warning("services: game: unknown subtype {} from {}", kind, sender.playerId);
        }
    }

    static int Flag(const engine::Json& msg, std::string_view name) {
        const engine::Json* value = msg.Find(name);
        return value != nullptr && value->IsNumber() && value->AsNumber() > 0 ? 1 : 0;
    }

    void Shot(Room& room, Member& shooter, const engine::Json& msg) {
        const engine::Json* shotId = msg.Find("shot_id");
        const engine::Json* targetId = msg.Find("target_public_id");
        const engine::Json* damage = msg.Find("ld");
        if (shotId == nullptr || !shotId->IsString() || targetId == nullptr || !targetId->IsString()) {
            engine::Log::Warning("services: game: a shot from {} without its id or target", shooter.playerId);
            return;
        }
        Member* target = targetId->AsString().empty() ? nullptr : room.Find(targetId->AsString());
        if (!targetId->AsString().empty() && (target == nullptr || target == &shooter)) {
            engine::Log::Warning("services: game: a shot from {} at {}, who is no opponent", shooter.playerId,
                                 targetId->AsString());
            return;
        }
        const bool hit = target != nullptr && Flag(msg, "h") == 1 && !shooter.respawning && !target->respawning;
        const int headshot = hit ? Flag(msg, "hs") : 0;
        const double amount =
            hit && damage != nullptr && damage->IsNumber() ? std::clamp(damage->AsNumber(), 0.0, MaxDamage) : 0;
        engine::Json echo = engine::Json::Object{{"subtype", "match.shotMsg"},
                                                 {"shot_id", *shotId},
                                                 {"public_id", shooter.publicId},
                                                 {"target_public_id", *targetId},
                                                 {"hs", headshot},
                                                 {"h", hit ? 1 : 0},
                                                 {"ld", amount}};
        bool killed = false;
        if (hit) {
            target->health -= amount;
            if (target->health <= 0) {
                killed = true;
                target->health = 0;
                target->respawning = true;
                const bool revenge = shooter.score.lastKiller == target->publicId;
                shooter.score.score += KillPoints +
                                       std::clamp(StreakStep * shooter.score.streak - StreakStep, 0, MaxStreakBonus) +
                                       (revenge ? RevengePoints : 0) + headshot * HeadshotPoints;
                shooter.score.kills += 1;
                shooter.score.streak += 1;
                if (revenge) {
                    shooter.score.lastKiller.clear();
                }
                target->score.deaths += 1;
                target->score.streak = 0;
                target->score.lastKiller = shooter.publicId;
                target->spawnIndex = (target->spawnIndex + 1) % static_cast<int>(_spawns.size());
                target->respawnDate = NowMilliseconds() + RespawnMilliseconds;
            } else if (headshot == 1) {
                shooter.score.score += HeadshotPoints;
            }
        }
        echo.Set("shooter_score", shooter.score.ToJson());
        if (target != nullptr) {
            echo.Set("target_score", target->score.ToJson());
        }
        echo.Set("players_positions", Places(room));
        SendBody(room, std::move(echo));
        if (const std::shared_ptr<SocketPeer> peer = shooter.peer.lock(); killed && peer) {
            SendRespawn(room, *target);
            const std::string matchId = room.matchId;
            const std::string publicId = target->publicId;
            const int death = target->score.deaths;
            // The room's, not the shooter's: the victim comes back though the shooter's connection ends meanwhile.
            peer->Later(static_cast<double>(RespawnMilliseconds) / 1000, [this, matchId, publicId, death] {
                const std::scoped_lock lock(_lock);
                if (const auto found = _rooms.find(matchId); found != _rooms.end()) {
                    // One who bought the respawn is back already, and may have been hit since, or even killed again,
                    // when this wait is that death's and not this one's.
                    if (Member* member = found->second.Find(publicId);
                        member != nullptr && member->respawning && member->score.deaths == death) {
                        member->respawning = false;
                        member->health = member->Health();
                    }
                }
            });
        }
    }

    void SendRespawn(Room& room, const Member& member) {
        SendBody(room, engine::Json::Object{{"subtype", "match.respawnMsg"},
                                            {"player_publicId", member.publicId},
                                            {"spawn_info", SpawnInfo(member)}});
    }

    engine::Json Result(Room& room, const Member& member) {
        // Equal scores share their place, the best that they hold together: none of them beat the others. The running
        // order in the shot messages still gives every player a place of his own, as a leaderboard needs.
        int64_t place = 1;
        int64_t sharing = 0;
        for (const Member& other : room.members) {
            place += other.score.score > member.score.score ? 1 : 0;
            sharing += other.score.score == member.score.score ? 1 : 0;
        }
        const auto players = static_cast<int64_t>(room.members.size());
        return engine::Json::Object{
            {"matchId", room.matchId},
            {"score", member.score.score},
            {"success", true},
            {"rank", place},
            // A room holds only those its match was made for, so each has a result.
            {"scoreDelta",
             ArenaResults::Record(_store, member.playerId, room.matchId, place, players, sharing).value_or(0)}};
    }

    Store& _store;
    Clock& _clock;
    const std::vector<SpawnPoint> _spawns;
    const engine::Json _metadata;
    std::mutex _lock;
    std::map<std::string, Room> _rooms;
};

void Open(Routes& routes, Context& context) {
    engine::Json metadata = engine::Json::Object{};
    const engine::JsonReader opponents = context.content.Read("arena/opponents.json");
    for (const engine::JsonReader& entry : opponents["opponents"].Elements()) {
        metadata = entry.Value();
        break;
    }
    auto server = std::make_shared<GameServer>(context.store, context.clock, ReadSpawnPoints(context.content),
                                               std::move(metadata));
    routes.Socket(
        "game", "/([A-Za-z0-9_-]{1,64})",
        {.upgradeName = {},
         .opened = {},
         .message = [server](const std::shared_ptr<SocketPeer>& peer,
                             const std::string& text) { server->Message(peer, text); },
         .closed = [server](const std::shared_ptr<SocketPeer>& peer) { server->Closed(peer); },
         .failureNames = {"match.ready", "match.onLevelLoaded", "match.reportMatchEnd", "match.gameMessage"}});
}

const Registration registration("game", Open);

}  // namespace
}  // namespace services
