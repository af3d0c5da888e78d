// The clans service: clans, their members and roles, applications, the clan rankings and the clan prizes. It lives
// under the arena ranking service's address and knows players by that service's table pvp_players: requests name the
// acting player by his private user id and the player acted on by his public id.
//
// Roles are enforced here, whatever a client checks for its screens: an official or the owner answers applications,
// the owner promotes, demotes and hands over the clan, and a member may remove only himself or one of a lower role.

#include <algorithm>
#include <filesystem>

#include "engine/base/encoding.h"
#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "services/chat_rooms.h"
#include "services/clan_prizes.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/ranking_helpers.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr int MaxMembers = 50;  // the owner included
constexpr int PageRows = 10;
constexpr int NameSearchRows = 40;
constexpr int LastSearchRow = 40;
constexpr int TopRows = 10;
constexpr int NeighbourRows = 2;  // on either side
constexpr int Emblems = 44;
constexpr const char* SquadsFile = "clans/squads.json";

// The numbers order the roles, and Resolve and Delete compare them with < and <=. The names are
// data too: they are stored in clan_members.role, matched in SQL as 'Owner' and 'Official', and
// sent to clients, so renaming one would leave stored rows that RoleOf reads as None.
enum class Role { None = 0, Member = 1, Official = 2, Owner = 3 };

/// The events that members hear on their clan's chat room, as the game numbers them.
enum class ChatEvent {
    ClanUpdated = 4,
    ClanOwnerLeft = 5,
    OwnershipTransferred = 6,
    MembershipCreated = 7,
    MembershipApproved = 8,
    MembershipDenied = 9,
    MemberPromoted = 10,
    MemberDemoted = 11,
    MemberLeft = 12,
};

std::string RoleName(Role role) {
    return engine::EnumName(role);
}

Role RoleOf(const std::string& name) {
    return engine::ParseEnum<Role>(name).value_or(Role::None);
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

bool IsEmblem(const std::string& emblem) {
    return emblem == "None" ||
           (emblem.starts_with("Emblem") && ToLong(emblem.substr(6)) >= 1 && ToLong(emblem.substr(6)) <= Emblems);
}

bool IsColor(const std::string& color) {
    return color == "Red" || color == "Blue";
}

/// What a create or update asks for, checked.
struct ClanForm {
    std::string name;
    // Create and Update take the acting player from here. ReadSquads leaves it empty, since a
    // seeded squad's owner is the first of its members.
    std::string owner;
    bool autoJoin = false;
    bool allowApplication = false;
    std::string emblem;
    std::string color;
    std::string country;
    std::string description;
};

// Each check that fails fills problem and returns nothing, so a caller can answer 400 with that
// text. Types are checked before the values are read. Whether the owner is a known player or
// really owns the clan is left to Create and Update, which need the database for it.
std::optional<ClanForm> ReadForm(const Request& request, std::string& problem) {
    const std::optional<engine::Json> body = ObjectBody(request, problem);
    if (!body) {
        return std::nullopt;
    }
    const engine::Json& metadata = (*body)["metadata"];
    ClanForm form;
    if (!IsName((*body)["name"]) || !IsName((*body)["ownerUserID"])) {
        problem = "name, ownerUserID: expected texts";
        return std::nullopt;
    }
    if (!(*body)["autoJoin"].IsBool() || !(*body)["allowApplication"].IsBool() || !metadata.IsObject()) {
        problem = "autoJoin, allowApplication: expected flags; metadata: expected an object";
        return std::nullopt;
    }
    for (const char* key : {"emblem", "color", "country", "description"}) {
        if (!metadata[key].IsString() || metadata[key].AsString().size() > 1000) {
            problem = fmt::format("metadata.{}: expected a text", key);
            return std::nullopt;
        }
    }
    form.name = (*body)["name"].AsString();
    form.owner = (*body)["ownerUserID"].AsString();
    form.autoJoin = (*body)["autoJoin"].AsBool();
    form.allowApplication = (*body)["allowApplication"].AsBool();
    form.emblem = metadata["emblem"].AsString();
    form.color = metadata["color"].AsString();
    form.country = metadata["country"].AsString();
    form.description = metadata["description"].AsString();
    if (!IsEmblem(form.emblem) || !IsColor(form.color)) {
        problem = "metadata.emblem, metadata.color: expected an emblem and Red or Blue";
        return std::nullopt;
    }
    return form;
}

/// A squad that is there before any player founds one, with its members: user ids of the arena's rivals, the owner
/// first and an official second.
struct SeededSquad {
    std::string id;
    ClanForm clan;
    std::vector<std::string> members;
};

/// The squads of clans/squads.json; none without the file. A member names one of pvp/rivals.json, in one squad at
/// most. Throws `engine::Error` at the place of what is wrong.
std::vector<SeededSquad> ReadSquads(const Content& content) {
    if (!std::filesystem::exists(content.Root() / SquadsFile)) {
        return {};
    }
    const std::vector<Rival> rivals = ReadRivals(content, ArenaRivalsFile);
    const engine::JsonReader read = content.Read(SquadsFile);
    read.AllowOnly({"squads"});
    std::vector<SeededSquad> squads;
    // Shared by the whole file, so a name is refused both in a second squad and twice in one. The
    // table clan_members allows a user a single row, and a double would otherwise surface as a
    // member missing from a squad.
    std::vector<std::string> taken;
    for (const engine::JsonReader& squad : read["squads"].Elements()) {
        squad.AllowOnly(
            {"name", "autoJoin", "allowApplication", "country", "emblem", "color", "description", "members"});
        if (!IsName(squad["name"].Value())) {
            squad["name"].Fail("expected a name");
        }
        // The id is the squad's position: the first is s1, the second s2. Seed goes by that id, so
        // new squads belong at the end of the file. One put between s1 and s2 would be taken for
        // the s2 that exists and skipped, and the last squad would get an unused id instead.
        SeededSquad seeded{.id = fmt::format("s{}", squads.size() + 1),
                           .clan = {.name = squad["name"].String(),
                                    .autoJoin = squad["autoJoin"].Bool(),
                                    .allowApplication = squad["allowApplication"].Bool(),
                                    .emblem = squad["emblem"].String(),
                                    .color = squad["color"].String(),
                                    .country = squad["country"].String(),
                                    .description = squad["description"].String()}};
        if (!IsEmblem(seeded.clan.emblem)) {
            squad["emblem"].Fail(fmt::format("expected None or Emblem1 to Emblem{}", Emblems));
        }
        if (!IsColor(seeded.clan.color)) {
            squad["color"].Fail("expected Red or Blue");
        }
        for (const engine::JsonReader& member : squad["members"].Elements()) {
            const std::string name = member.String();
            const auto rival = std::ranges::find(rivals, name, &Rival::name);
            if (rival == rivals.end()) {
                member.Fail(fmt::format("expected the name of one of {}", ArenaRivalsFile));
            }
            if (std::ranges::count(taken, name) > 0) {
                member.Fail("already in a squad");
            }
            taken.push_back(name);
            // The user id comes from the rival's position in the list, not from his name, so this
            // must be the same list that the arena registered; Seed leaves out an id that is not
            // registered.
            seeded.members.push_back(ArenaRivalUserId(static_cast<size_t>(rival - rivals.begin())));
        }
        if (seeded.members.empty() || seeded.members.size() > MaxMembers) {
            squad["members"].Fail(fmt::format("expected 1 to {} members", MaxMembers));
        }
        squads.push_back(std::move(seeded));
    }
    return squads;
}

// Holds the rules of the clans over four tables of its own and the players' and scores' tables of
// the arena and the tournament. It keeps no clan data in memory, so separate instances on one
// store agree. The handlers that change members run their checks and writes in one transaction,
// build the chat event at a chosen point within it, and publish it after the transaction ends. A
// refusal sets the reply, leaves the event empty and writes nothing.
class Clans {
public:
    Clans(Store& store, Clock& clock, std::shared_ptr<ChatRooms> chat, ClanTiers tiers)
        : _store(store), _clock(clock), _chat(std::move(chat)), _tiers(std::move(tiers)) {
        // IF NOT EXISTS lets Open and OpenSeededSquads each construct an instance over the same
        // store. The column tournament_score is a stored copy that UpdateTournamentScore
        // refreshes, while arena points are summed on reading.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS clans (id TEXT PRIMARY KEY, name TEXT NOT NULL, auto_join INTEGER NOT NULL,"
            " allow_application INTEGER NOT NULL, country TEXT NOT NULL, emblem TEXT NOT NULL, color TEXT NOT NULL,"
            " description TEXT NOT NULL, tournament_score INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL)");
        // UNIQUE on user_id keeps a player in one clan at a time. The handlers look for a row
        // first so that they can answer 409 instead of running into the constraint.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS clan_members (clan TEXT NOT NULL, user_id TEXT NOT NULL UNIQUE,"
            " role TEXT NOT NULL, joined INTEGER NOT NULL)");
        _store.Run(
            "CREATE TABLE IF NOT EXISTS clan_applications (clan TEXT NOT NULL, user_id TEXT NOT NULL,"
            " state TEXT NOT NULL, message TEXT, PRIMARY KEY (clan, user_id))");
        _store.Run(
            "CREATE TABLE IF NOT EXISTS clan_prizes (id TEXT PRIMARY KEY, player TEXT NOT NULL, clan TEXT NOT NULL,"
            " type TEXT NOT NULL, tier INTEGER NOT NULL, rank INTEGER NOT NULL, collected INTEGER NOT NULL DEFAULT 0)");
    }

    /// Adds the squads that are not there yet; one that is, players may have changed since, and it stays as it is.
    void Seed(const std::vector<SeededSquad>& squads) {
        _store.Transaction([&] {
            for (const SeededSquad& squad : squads) {
                // A squad whose last member leaves is deleted by Delete, so it counts as not there
                // and the next seeding adds it again.
                if (Exists(squad.id)) {
                    continue;
                }
                // Created at 0, the squads come before the clans of players in search results and
                // win ties in the rankings.
                _store.Run(
                    "INSERT INTO clans (id, name, auto_join, allow_application, country, emblem, color, description,"
                    " created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                    {squad.id, squad.clan.name, Flag(squad.clan.autoJoin), Flag(squad.clan.allowApplication),
                     squad.clan.country, squad.clan.emblem, squad.clan.color, squad.clan.description});
                for (size_t index = 0; index < squad.members.size(); ++index) {
                    const Role role = index == 0 ? Role::Owner : index == 1 ? Role::Official : Role::Member;
                    if (Registered(squad.members[index]) &&
                        _store.Run("SELECT 1 FROM clan_members WHERE user_id = ?", {squad.members[index]}).empty()) {
                        // The members share the joining time 0, so the row order, which is the
                        // order in the file, decides how they are listed and who inherits the
                        // clan.
                        Join(squad.id, squad.members[index], role, 0);
                    }
                }
            }
        });
    }

    Reply Search(const Request& request) {
        const std::string name = request.Field("name");
        const std::string country = request.Field("country");
        const std::string autoJoin = request.Field("autoJoin");
        const int64_t from = std::max<int64_t>(0, ToLong(request.Field("from")));
        const int64_t rows = name.empty() ? PageRows : NameSearchRows;
        const int64_t limit = std::clamp<int64_t>(ToLong(request.Field("limit")), 0, rows);
        // A condition that holds for every clan, so each filter can start with AND. A filter that
        // takes a value adds a question mark and its parameter together: values from the request
        // go in as parameters, never into the statement's text, and the two must stay in the same
        // order.
        std::string where = "1";
        std::vector<std::string> parameters;
        // instr finds the name anywhere in a clan's name and treats % and _ as plain characters,
        // unlike LIKE. SQLite's built-in lower folds ASCII letters only.
        if (!name.empty()) {
            where += " AND instr(lower(c.name), lower(?)) > 0";
            parameters.push_back(name);
        }
        if (!country.empty()) {
            where += " AND c.country = ?";
            parameters.push_back(country);
        }
        if (!autoJoin.empty()) {
            where += " AND c.auto_join = ?";
            parameters.push_back(Flag(autoJoin == "True"));
        }
        // The recommended clans are those that still take members.
        if (request.Field("tre") == "True") {
            where += fmt::format(" AND (SELECT COUNT(*) FROM clan_members m WHERE m.clan = c.id) < {}", MaxMembers);
            where += " AND (c.auto_join = 1 OR c.allow_application = 1)";
        }
        // Paging stops after row 40: from 35 with a limit of 10 leaves 5 rows, and from 40 leaves
        // none. The outer max matters, because SQLite takes a negative LIMIT as no limit: from 50
        // would otherwise give -10 and return the whole rest of the table.
        const int64_t count = std::max<int64_t>(0, std::min(limit, LastSearchRow - from));
        parameters.push_back(std::to_string(count));
        parameters.push_back(std::to_string(from));
        engine::Json clans = engine::Json::Array{};
        for (const Store::Row& row :
             _store.Run("SELECT c.id FROM clans c WHERE " + where + " ORDER BY c.created, c.id LIMIT ? OFFSET ?",
                        parameters)) {
            clans.Add(ClanObject(row[0]));
        }
        return Reply::Json(clans);
    }

    Reply Clan(const std::string& id) {
        if (!Exists(id)) {
            return Reply::Error(404, "clan was not found with id " + id);
        }
        engine::Json clan = ClanObject(id);
        engine::Json players = engine::Json::Array{};
        for (const Store::Row& member :
             _store.Run("SELECT user_id, role FROM clan_members WHERE clan = ? ORDER BY joined, rowid", {id})) {
            if (RoleOf(member[1]) == Role::Owner) {
                clan.Set("owner", MemberObject(member[0], RoleOf(member[1])));
            } else {
                players.Add(MemberObject(member[0], RoleOf(member[1])));
            }
        }
        clan.Set("players", std::move(players));
        return Reply::Json(clan);
    }

    // Starts from the player's MemberObject and adds the clans he has to do with. A player without
    // a clan gets the role None, and his lists of owned and approved clans stay empty.
    Reply PlayerRecord(const std::string& publicId) {
        const auto found = _store.Run("SELECT user_id FROM pvp_players WHERE public_id = ?", {publicId});
        if (found.empty()) {
            return Reply::Error(404, "no such player");
        }
        const std::string& user = found[0][0];
        const auto membership = _store.Run("SELECT clan, role FROM clan_members WHERE user_id = ?", {user});
        const Role role = membership.empty() ? Role::None : RoleOf(membership[0][1]);
        engine::Json record = MemberObject(user, role);
        const auto briefs = [&](const std::string& statement) {
            engine::Json list = engine::Json::Array{};
            for (const Store::Row& row : _store.Run(statement, {user})) {
                list.Add(engine::Json::Object{{"name", row[1]}, {"publicID", row[0]}});
            }
            return list;
        };
        const std::string clanOf =
            "SELECT c.id, c.name FROM clans c JOIN clan_members m ON m.clan = c.id WHERE m.user_id = ? AND m.role ";
        const std::string applied =
            "SELECT c.id, c.name FROM clans c JOIN clan_applications a ON a.clan = c.id WHERE a.user_id = ? AND "
            "a.state = ";
        // Since a player is in one clan at most, owned and approved hold at most one entry between
        // them. The denied and pending lists come from applications and may hold several.
        record.Set("clans", engine::Json::Object{{"owned", briefs(clanOf + "= 'Owner'")},
                                                 {"approved", briefs(clanOf + "!= 'Owner'")},
                                                 {"denied", briefs(applied + "'denied'")},
                                                 {"banned", engine::Json::Array{}},
                                                 {"pendingApplications", briefs(applied + "'pending'")},
                                                 {"pendingInvites", briefs(applied + "'invited'")}});
        record.Set("membership", engine::Json::Object{{"role", RoleName(role)}});
        return Reply::Json(record);
    }

    Reply Create(const Request& request, int64_t now) {
        std::string problem;
        const std::optional<ClanForm> form = ReadForm(request, problem);
        if (!form) {
            return Reply::Error(400, problem);
        }
        Reply reply;
        _store.Transaction([&] {
            if (!Registered(form->owner)) {
                reply = Reply::Error(404, "no such player");
                return;
            }
            if (!_store.Run("SELECT 1 FROM clan_members WHERE user_id = ?", {form->owner}).empty()) {
                reply = Reply::Error(409, "reached max clans");
                return;
            }
            // The seeded squads are s1, s2...: they leave the numbers of those that players found as they were.
            const std::string id =
                fmt::format("c{}", ToLong(_store.Run("SELECT COUNT(*) FROM clans WHERE id GLOB 'c[0-9]*'")[0][0]) + 1);
            _store.Run(
                "INSERT INTO clans (id, name, auto_join, allow_application, country, emblem, color, description,"
                " created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {id, form->name, Flag(form->autoJoin), Flag(form->allowApplication), form->country, form->emblem,
                 form->color, form->description, std::to_string(now)});
            // Join reads the clan's name from its row, so it has to follow the insert.
            Join(id, form->owner, Role::Owner, now);
            reply = Reply::Json(engine::Json::Object{{"clan_id", id}}, 201);
        });
        return reply;
    }

    Reply Update(const std::string& id, const Request& request) {
        std::string problem;
        const std::optional<ClanForm> form = ReadForm(request, problem);
        if (!form) {
            return Reply::Error(400, problem);
        }
        // The form's ownerUserID names the acting player. An unknown clan gives the role None as
        // well, so it is answered with 403 and not 404.
        if (RoleIn(id, form->owner) != Role::Owner) {
            return Reply::Error(403, "only the owner edits the clan");
        }
        _store.Run(
            "UPDATE clans SET name = ?, auto_join = ?, allow_application = ?, country = ?, emblem = ?, color = ?,"
            " description = ? WHERE id = ?",
            {form->name, Flag(form->autoJoin), Flag(form->allowApplication), form->country, form->emblem, form->color,
             form->description, id});
        Announce(id, Event(ChatEvent::ClanUpdated, id, form->owner, form->owner));
        return Reply::Json(engine::Json::Object{});
    }

    // Depending on the clan's flags the player joins at once or leaves an application; auto_join
    // goes first when both are set. The checks run from the clan to the player to the room left,
    // and the first that fails decides the answer.
    Reply Apply(const std::string& id, const Request& request, int64_t now) {
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body || !IsName((*body)["userID"])) {
            return Reply::Error(400, body ? "userID: expected a text" : problem);
        }
        const std::string user = (*body)["userID"].AsString();
        const engine::Json& message = (*body)["message"];
        Reply reply = Reply::Text("applied");
        std::optional<engine::Json> event;
        _store.Transaction([&] {
            const auto clan = _store.Run("SELECT auto_join, allow_application FROM clans WHERE id = ?", {id});
            if (clan.empty()) {
                reply = Reply::Text("clan was not found with id " + id, 404);
            } else if (!Registered(user)) {
                reply = Reply::Text("no such player", 404);
            } else if (!_store.Run("SELECT 1 FROM clan_members WHERE user_id = ?", {user}).empty()) {
                reply = Reply::Text("player reached max clans", 409);
            } else if (Count(id) >= MaxMembers) {
                reply = Reply::Text("the clan is full", 409);
            } else if (clan[0][0] == "1") {
                Join(id, user, Role::Member, now);
                reply = Reply::Text("joined");
                // Built after Join, so the player shows as Member and the clan's count includes
                // him. An application sends the same event type from the branch below, with the
                // player's level None.
                event = Event(ChatEvent::MembershipCreated, id, user, user);
            } else if (clan[0][1] == "1") {
                // REPLACE reopens an application that was denied: the row becomes pending again
                // with the new message. A message that is not a text is stored as empty.
                _store.Run(
                    "INSERT OR REPLACE INTO clan_applications (clan, user_id, state, message)"
                    " VALUES (?, ?, 'pending', ?)",
                    {id, user, message.IsString() ? message.AsString() : ""});
                event = Event(ChatEvent::MembershipCreated, id, user, user);
            } else {
                reply = Reply::Text("the clan takes no applications", 403);
            }
        });
        Announce(id, event);
        return reply;
    }

    Reply Resolve(const std::string& id, bool approve, const Request& request, int64_t now) {
        Reply reply = Reply::Json(engine::Json::Object{});
        std::optional<engine::Json> event;
        Act(
            request,
            [&](const std::string& requestor, const std::string& target) {
                if (RoleIn(id, requestor) < Role::Official) {
                    reply = Reply::Error(403, "only an official or the owner answers applications");
                    return;
                }
                if (_store
                        .Run("SELECT 1 FROM clan_applications WHERE clan = ? AND user_id = ? AND state = 'pending'",
                             {id, target})
                        .empty()) {
                    reply = Reply::Error(404, "no such application");
                    return;
                }
                // Looks at any clan, not just this one, because the player may have joined or
                // founded another since he applied.
                const bool member = !_store.Run("SELECT 1 FROM clan_members WHERE user_id = ?", {target}).empty();
                // A full clan or a player with a clan stops an approval, while a denial still goes
                // through and takes the application off the pending ones.
                if (approve && (member || Count(id) >= MaxMembers)) {
                    reply = Reply::Error(409, member ? "player reached max clans" : "the clan is full");
                    return;
                }
                if (approve) {
                    // A player has room for one clan, so his pending applications elsewhere go
                    // too; rows already denied stay and keep showing in his record.
                    _store.Run("DELETE FROM clan_applications WHERE user_id = ? AND state = 'pending'", {target});
                    Join(id, target, Role::Member, now);
                } else {
                    _store.Run("UPDATE clan_applications SET state = 'denied' WHERE clan = ? AND user_id = ?",
                               {id, target});
                }
                event =
                    Event(approve ? ChatEvent::MembershipApproved : ChatEvent::MembershipDenied, id, target, requestor);
            },
            reply);
        Announce(id, event);
        return reply;
    }

    Reply Delete(const std::string& id, const Request& request) {
        Reply reply = Reply::Text("deleted");
        std::optional<engine::Json> left;
        std::optional<engine::Json> heirEvent;
        Act(
            request,
            [&](const std::string& requestor, const std::string& target) {
                if (!Exists(id)) {
                    reply = Reply::Text("clan was not found with id " + id, 404);
                    return;
                }
                const Role role = RoleIn(id, target);
                if (role == Role::None) {
                    reply = Reply::Text("membership was not found with id " + target, 404);
                    return;
                }
                // Anyone may remove himself. Otherwise the requestor must be at least an official
                // and rank strictly above the target: an official (2) removes a member (1) but not
                // another official, and nobody but the owner himself removes the owner.
                if (requestor != target && (RoleIn(id, requestor) < Role::Official || RoleIn(id, requestor) <= role)) {
                    reply = Reply::Text("not allowed to remove this member", 403);
                    return;
                }
                // The member concerned is described as he was, before he goes.
                left = Event(ChatEvent::MemberLeft, id, target, requestor);
                _store.Run("DELETE FROM clan_members WHERE clan = ? AND user_id = ?", {id, target});
                if (left) {
                    // The level in the event stays as it was before he left, but the clan is
                    // described again after the deletion: in a clan of 5 the event says 4 members.
                    // This has to happen before the clan may be closed below, as ChatClanObject
                    // gives just the id of a clan that is gone.
                    left->Set("clan", ChatClanObject(id));
                }
                if (role == Role::Owner) {
                    // The clan goes to its longest-serving official, else member; an empty clan is closed.
                    const auto heir = _store.Run(
                        "SELECT user_id FROM clan_members WHERE clan = ? ORDER BY role = 'Official' DESC, joined, rowid"
                        " LIMIT 1",
                        {id});
                    // Applications go with the clan, while its rows in clan_prizes stay, so former
                    // members can still collect what they won.
                    if (heir.empty()) {
                        _store.Run("DELETE FROM clans WHERE id = ?", {id});
                        _store.Run("DELETE FROM clan_applications WHERE clan = ?", {id});
                    } else {
                        SetRole(id, heir[0][0], Role::Owner);
                        // By now the former owner has no row, so this event shows him with the
                        // level None, while the event above shows him as Owner.
                        heirEvent = Event(ChatEvent::ClanOwnerLeft, id, target, requestor);
                        heirEvent->Set("newOwner", ChatMember(heir[0][0], Role::Owner));
                    }
                }
            },
            reply);
        Announce(id, left);
        Announce(id, heirEvent);
        return reply;
    }

    Reply ChangeRole(const std::string& id, bool promote, const Request& request) {
        Reply reply = Reply::Json(engine::Json::Object{});
        std::optional<engine::Json> event;
        Act(
            request,
            [&](const std::string& requestor, const std::string& target) {
                const Role role = RoleIn(id, target);
                const Role wanted = promote ? Role::Official : Role::Member;
                // Exactly one step is allowed: Member to Official or Official to Member. The owner
                // himself is refused as a target since his role matches neither, as is a player
                // from outside the clan.
                if (RoleIn(id, requestor) != Role::Owner || role != (promote ? Role::Member : Role::Official)) {
                    reply = Reply::Error(403, "only the owner promotes a member or demotes an official");
                    return;
                }
                SetRole(id, target, wanted);
                event = Event(promote ? ChatEvent::MemberPromoted : ChatEvent::MemberDemoted, id, target, requestor);
            },
            reply);
        Announce(id, event);
        return reply;
    }

    Reply Transfer(const std::string& id, const Request& request) {
        Reply reply = Reply::Json(engine::Json::Object{});
        std::optional<engine::Json> event;
        Act(
            request,
            [&](const std::string& requestor, const std::string& target) {
                if (RoleIn(id, requestor) != Role::Owner || RoleIn(id, target) == Role::None || requestor == target) {
                    reply = Reply::Error(403, "only the owner hands the clan to one of its members");
                    return;
                }
                // Both writes are in the transaction that Act opened, so others do not see the
                // clan with no owner or with two. The former owner stays as an official, and the
                // event built afterwards shows both new levels.
                SetRole(id, requestor, Role::Official);
                SetRole(id, target, Role::Owner);
                event = Event(ChatEvent::OwnershipTransferred, id, target, requestor);
            },
            reply);
        Announce(id, event);
        return reply;
    }

    Reply SetScore(const std::string& id, const Request& request) {
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body || !(*body)["score"].IsInteger()) {
            return Reply::Error(400, body ? "score: expected a whole number" : problem);
        }
        if (!Exists(id)) {
            return Reply::Error(404, "clan was not found with id " + id);
        }
        // The clan's arena points are its members'; the owner carries what is set.
        const auto owner = _store.Run("SELECT user_id FROM clan_members WHERE clan = ? AND role = 'Owner'", {id});
        // The owner gets what is missing to the total: with 500 asked for and 320 held by the
        // others he gets 180. With 300 asked for he gets 0 and the clan stays at 320, since the
        // scores of other members are not lowered. A clan without an owner row stays unchanged and
        // gets the same answer.
        if (!owner.empty()) {
            _store.Run(
                "UPDATE pvp_players SET score = max(0, ? - (SELECT COALESCE(SUM(p.score), 0) FROM pvp_players p"
                " JOIN clan_members m ON m.user_id = p.user_id WHERE m.clan = ? AND m.user_id != ?))"
                " WHERE user_id = ?",
                {std::to_string((*body)["score"].AsInteger()), id, owner[0][0], owner[0][0]});
        }
        return Reply::Json(engine::Json::Object{});
    }

    Reply UpdateTournamentScore(const std::string& id) {
        if (!Exists(id)) {
            return Reply::Error(404, "clan was not found with id " + id);
        }
        // The result is stored in the clan's row, so it does not follow members who join or leave
        // until the next call. With no scores at all MAX yields NULL, no row matches and COALESCE
        // makes the sum 0. The prizes do not use this column: AwardTournamentClanPrizes sums the
        // scores of its own week.
        _store.Run(
            // The week being played is the latest that has scores; those of weeks gone by are its prizes' business.
            "UPDATE clans SET tournament_score = (SELECT COALESCE(SUM(s.score), 0) FROM tournament_scores s"
            " JOIN tournament_players t ON t.id = s.player JOIN clan_members m ON m.user_id = t.user_id"
            " WHERE m.clan = ? AND s.week = (SELECT MAX(week) FROM tournament_scores)) WHERE id = ?",
            {id, id});
        return Reply::Json(engine::Json::Object{});
    }

    // The types clan-global and clan-arena both go by arena points, the same sums that
    // AwardArenaClanPrizes ranks by. Ties are broken as in the award functions, by creation time
    // and then id.
    Reply Ranking(const std::string& id, const std::string& type, bool top) {
        if (!Exists(id)) {
            return Reply::Error(404, "clan was not found with id " + id);
        }
        std::vector<std::string> order;
        for (const Store::Row& row :
             _store.Run("SELECT c.id FROM clans c ORDER BY " +
                        std::string(type == "clan-tournament" ? "c.tournament_score" : "(" + ArenaScore("c.id") + ")") +
                        " DESC, c.created, c.id")) {
            order.push_back(row[0]);
        }
        const int position = static_cast<int>(std::ranges::find(order, id) - order.begin());
        // The window runs from first up to, but not including, last. For the clan at position 7 of
        // 20 the neighbours are positions 5 to 9, so ranks 6 to 10; for the clan in front the
        // window is cut to ranks 1 to 3.
        const int first = top ? 0 : std::max(0, position - NeighbourRows);
        const int last = top ? std::min<int>(TopRows, static_cast<int>(order.size()))
                             : std::min<int>(position + NeighbourRows + 1, static_cast<int>(order.size()));
        engine::Json rows = engine::Json::Array{};
        for (int i = first; i < last; ++i) {
            engine::Json row = ClanObject(order[static_cast<size_t>(i)]);
            row.Set("rank", i + 1);
            // Without tier files place 1 gives 0 and place 30 would give 29; the cap makes that
            // 10.
            row.Set("reward", std::min(_tiers.TierOf(ClanPrizeKind(type), i + 1), TopRows));
            rows.Add(std::move(row));
        }
        return Reply::Json(
            engine::Json::Object{{top ? "top" : "neighbors", std::move(rows)},
                                 {"clan", engine::Json::Object{{"rank", std::to_string(position + 1)}}}});
    }

    // The player is named by the pvp_players.id that AwardClanPrizes wrote, neither by user id nor
    // by public id. The oldest uncollected prize is given, one per call, so the next shows up once
    // Collect has marked this one. Membership is not asked for, and with no prize left the answer
    // has no prize key.
    Reply Prize(const std::string& player, const std::string& clan, const std::string& type) {
        const auto prizes = _store.Run(
            "SELECT id, tier, rank FROM clan_prizes WHERE player = ? AND clan = ? AND type = ? AND collected = 0"
            " ORDER BY rowid LIMIT 1",
            {player, clan, ClanPrizeKind(type)});
        engine::Json answer = engine::Json::Object{{"worker", "done"}};
        if (!prizes.empty()) {
            answer.Set("prize", engine::Json::Object{{"id", prizes[0][0]},
                                                     {"index", std::to_string(ToLong(prizes[0][1]))},
                                                     {"rank", std::to_string(ToLong(prizes[0][2]))}});
        }
        return Reply::Json(answer);
    }

    Reply Collect(const std::string& player, const std::string& clan, const std::string& prize) {
        Reply reply = Reply::Error(404, "no such prize, or collected already");
        _store.Transaction([&] {
            if (!_store
                     .Run("SELECT 1 FROM clan_prizes WHERE id = ? AND player = ? AND clan = ? AND collected = 0",
                          {prize, player, clan})
                     .empty()) {
                // The check and the mark share a transaction, so of two requests for one prize the
                // second finds it collected and gets the 404. The row is kept, so awarding the
                // same week again still meets its id and adds nothing.
                _store.Run("UPDATE clan_prizes SET collected = 1 WHERE id = ?", {prize});
                reply = Reply::Json(engine::Json::Object{});
            }
        });
        return reply;
    }

private:
    // Gives a subquery to be placed inside another statement. The argument becomes part of the SQL
    // text, so it must be a column of the outer query, such as c.id, and never a value from a
    // request. The names p and m are taken inside, so the outer column must not be qualified with
    // them.
    static std::string ArenaScore(const std::string& clan) {
        return "SELECT COALESCE(SUM(p.score), 0) FROM pvp_players p JOIN clan_members m ON m.user_id = p.user_id"
               " WHERE m.clan = " +
               clan;
    }

    /// Reads the requestor and the target of a membership request, and runs `work` on their user ids in one
    /// transaction; a bad body or an unknown target sets the reply instead.
    void Act(const Request& request, const std::function<void(const std::string&, const std::string&)>& work,
             Reply& reply) {
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body || !IsName((*body)["publicID"]) || !IsName((*body)["requestorUserID"])) {
            reply = Reply::Error(400, body ? "publicID, requestorUserID: expected texts" : problem);
            return;
        }
        // The work runs inside the transaction, so the roles it checks cannot change before it
        // writes. It must not publish anything itself; the handlers do that after Act returns.
        _store.Transaction([&] {
            const auto target =
                _store.Run("SELECT user_id FROM pvp_players WHERE public_id = ?", {(*body)["publicID"].AsString()});
            if (target.empty()) {
                reply = Reply::Text("membership was not found with id " + (*body)["publicID"].AsString(), 404);
                return;
            }
            // The requestor is passed on without being looked up: one who is unknown has the role
            // None through RoleIn and is refused by the handlers.
            work((*body)["requestorUserID"].AsString(), target[0][0]);
        });
    }

    bool Exists(const std::string& id) { return !_store.Run("SELECT 1 FROM clans WHERE id = ?", {id}).empty(); }
    bool Registered(const std::string& user) {
        return !_store.Run("SELECT 1 FROM pvp_players WHERE user_id = ?", {user}).empty();
    }
    int64_t Count(const std::string& id) {
        return ToLong(_store.Run("SELECT COUNT(*) FROM clan_members WHERE clan = ?", {id})[0][0]);
    }
    // None covers both an unknown clan and a player who is not in it, so a caller that must tell
    // them apart checks Exists first, as Delete does.
    Role RoleIn(const std::string& id, const std::string& user) {
        const auto found = _store.Run("SELECT role FROM clan_members WHERE clan = ? AND user_id = ?", {id, user});
        return found.empty() ? Role::None : RoleOf(found[0][0]);
    }
    void SetRole(const std::string& id, const std::string& user, Role role) {
        _store.Run("UPDATE clan_members SET role = ? WHERE clan = ? AND user_id = ?", {RoleName(role), id, user});
    }
    // Callers make sure beforehand that the clan exists, that the player is in no clan and, where
    // a player joins an existing clan, that there is room. They call it inside a transaction, so
    // the member row and the player's own copy of the clan id and name change together.
    void Join(const std::string& id, const std::string& user, Role role, int64_t now) {
        _store.Run("INSERT INTO clan_members (clan, user_id, role, joined) VALUES (?, ?, ?, ?)",
                   {id, user, RoleName(role), std::to_string(now)});
        const auto clan = _store.Run("SELECT name FROM clans WHERE id = ?", {id});
        _store.Run("UPDATE pvp_players SET clan_id = ?, clan_name = ? WHERE user_id = ?", {id, clan[0][0], user});
    }

    // The at(0) below throws for an unknown id, so callers check Exists first or take the id from
    // a query on clans.
    engine::Json ClanObject(const std::string& id) {
        const Store::Row row =
            _store
                .Run(
                    "SELECT id, name, auto_join, allow_application, country, emblem, color, description,"
                    " tournament_score, (" +
                        ArenaScore("clans.id") +
                        "), (SELECT COUNT(*) FROM clan_members m WHERE m.clan = clans.id) FROM clans WHERE id = ?",
                    {id})
                .at(0);
        // The indexes follow the columns selected above, where 8 is the stored tournament score, 9
        // the live sum of arena points and 10 the number of members. A new column belongs at the
        // end, or the indexes shift.
        return engine::Json::Object{{"clan_id", row[0]},
                                    {"name", row[1]},
                                    {"pvp_score", ToLong(row[9])},
                                    {"worldops_score", ToLong(row[8])},
                                    {"auto_join", row[2] == "1"},
                                    {"allow_application", row[3] == "1"},
                                    {"country", row[4]},
                                    {"emblem", row[5]},
                                    {"color", row[6]},
                                    {"description", row[7]},
                                    {"membership_count", ToLong(row[10])}};
    }

    // The role is passed in, as PlayerRecord also describes players without a clan. A user with no
    // row in pvp_players gives an empty object rather than an error.
    engine::Json MemberObject(const std::string& user, Role role) {
        const auto found = _store.Run(
            "SELECT public_id, name, score, current_patent, country_code FROM pvp_players WHERE user_id = ?", {user});
        if (found.empty()) {
            return engine::Json::Object{};
        }
        const Store::Row& row = found[0];
        return engine::Json::Object{{"public_id", row[0]},    {"name", row[1]},
                                    {"role", RoleName(role)}, {"pvp_score", ToLong(row[2])},
                                    {"worldops_score", 0},    {"current_patent", ToLong(row[3])},
                                    {"current_weapon", ""},   {"country_code", row[4]}};
    }

    /// A service event about `player`, asked for by `requestor` (user ids), with the clan as it is now.
    engine::Json Event(ChatEvent type, const std::string& id, const std::string& player, const std::string& requestor) {
        // The levels and the clan are read from the database at this moment, so whether a handler
        // calls this before or after its writes decides what the members see. Delete describes the
        // leaving member before removing him; the other handlers call it after their change.
        return engine::Json::Object{{"type", static_cast<int>(type)},
                                    {"id", engine::NewGuid()},
                                    {"timestamp", services::ToText(_clock.Now())},
                                    {"gameID", "quorrel"},
                                    {"player", ChatMember(player, RoleIn(id, player))},
                                    {"requestor", ChatMember(requestor, RoleIn(id, requestor))},
                                    {"clan", ChatClanObject(id)}};
    }

    // Names players by public id: the event reaches the whole clan, and the private user id, which
    // requests use to name the acting player, must stay out of it.
    engine::Json ChatMember(const std::string& user, Role role) {
        const auto found = _store.Run("SELECT public_id, name FROM pvp_players WHERE user_id = ?", {user});
        if (found.empty()) {
            return engine::Json::Object{};
        }
        return engine::Json::Object{
            {"publicID", found[0][0]}, {"name", found[0][1]}, {"membershipLevel", RoleName(role)}};
    }

    engine::Json ChatClanObject(const std::string& id) {
        if (!Exists(id)) {
            return engine::Json::Object{{"publicID", id}};
        }
        const engine::Json clan = ClanObject(id);
        engine::Json metadata = engine::Json::Object{};
        // Copied by key from ClanObject, so a key renamed there has to be renamed here and below
        // too. The scores travel within the metadata.
        for (const char* key : {"country", "emblem", "color", "description", "pvp_score", "worldops_score"}) {
            metadata.Set(key, clan[key]);
        }
        return engine::Json::Object{{"publicID", clan["clan_id"]},
                                    {"name", clan["name"]},
                                    {"autoJoin", clan["auto_join"]},
                                    {"allowApplication", clan["allow_application"]},
                                    {"membershipCount", clan["membership_count"]},
                                    {"metadata", metadata}};
    }

    /// Publishes once the change has landed, so that a member who reads the clan on hearing it finds it changed.
    void Announce(const std::string& id, const std::optional<engine::Json>& event) {
        // A refused request passes an empty event, and without chat rooms the change stands
        // unannounced.
        if (event && _chat) {
            _chat->Publish(id, *event);
        }
    }

    Store& _store;
    Clock& _clock;
    std::shared_ptr<ChatRooms> _chat;
    ClanTiers _tiers;
};

void Open(Routes& routes, Context& context) {
    auto clans = std::make_shared<Clans>(context.store, context.clock, context.chat, ClanTiers(context.content));
    Clock& clock = context.clock;
    // Read at each request, not when the service opens. The capture refers to the clock itself,
    // not to the local name, so it stays valid after Open returns.
    const auto now = [&clock] { return UnixSeconds(clock.Now()); };
    // The character class leaves out the slash, so a capture stays within one part of the path.
    // The clan id is capture 0 in the routes built on this, and what a route adds after it is
    // capture 1.
    const std::string clan = "/pvp/clans/([A-Za-z0-9_-]+)";
    const std::string members = clan + "/memberships";

    routes.Get("clans.search", "/pvp/clan-search", [clans](const Request& request) { return clans->Search(request); });
    routes.Get("clans.player", "/pvp/clans/players/([A-Za-z0-9_-]+)",
               [clans](const Request& request) { return clans->PlayerRecord(request.captures.at(0)); });
    routes.Get("clans.clan", clan, [clans](const Request& request) { return clans->Clan(request.captures.at(0)); });
    routes.Post("clans.create", "/pvp/clans",
                [clans, now](const Request& request) { return clans->Create(request, now()); });
    routes.Put("clans.update", clan,
               [clans](const Request& request) { return clans->Update(request.captures.at(0), request); });
    routes.Post("clans.apply", members + "/application",
                [clans, now](const Request& request) { return clans->Apply(request.captures.at(0), request, now()); });
    routes.Post("clans.resolve", members + "/application/(approve|deny)", [clans, now](const Request& request) {
        return clans->Resolve(request.captures.at(0), request.captures.at(1) == "approve", request, now());
    });
    routes.Post("clans.invite", members + "/invitation",
                [](const Request&) { return Reply::Error(403, "this service takes applications, not invitations"); });
    routes.Post("clans.delete", members + "/delete",
                [clans](const Request& request) { return clans->Delete(request.captures.at(0), request); });
    routes.Post("clans.role", members + "/(promote|demote)", [clans](const Request& request) {
        return clans->ChangeRole(request.captures.at(0), request.captures.at(1) == "promote", request);
    });
    routes.Post("clans.transfer", clan + "/transfer-ownership/",
                [clans](const Request& request) { return clans->Transfer(request.captures.at(0), request); });
    routes.Post("clans.score", clan + "/pvp/score",
                [clans](const Request& request) { return clans->SetScore(request.captures.at(0), request); });
    routes.Post("clans.tournament", clan + "/tournament/score",
                [clans](const Request& request) { return clans->UpdateTournamentScore(request.captures.at(0)); });
    routes.Get("clans.top", clan + "/rankings/(clan-global|clan-arena|clan-tournament)/top/",
               [clans](const Request& request) {
                   return clans->Ranking(request.captures.at(0), request.captures.at(1), true);
               });
    routes.Get("clans.rank", clan + "/rankings/(clan-global|clan-arena|clan-tournament)/rank/",
               [clans](const Request& request) {
                   return clans->Ranking(request.captures.at(0), request.captures.at(1), false);
               });
    // Captures 0 and 1 are the player and the clan; the third is the ranking type when asking and
    // the prize id when collecting.
    const std::string prize = "/pvp/players/([A-Za-z0-9_-]+)/clans/([A-Za-z0-9_-]+)";
    routes.Get("clans.prize", prize + "/(clan-global|clan-arena|clan-tournament)/prize",
               [clans](const Request& request) {
                   return clans->Prize(request.captures.at(0), request.captures.at(1), request.captures.at(2));
               });
    routes.Delete("clans.collect", prize + "/prize/([A-Za-z0-9_-]+)", [clans](const Request& request) {
        return clans->Collect(request.captures.at(0), request.captures.at(1), request.captures.at(2));
    });
}

/// Seeds the squads of the content once the arena has registered its rivals, who are their members: services open in
/// the order of their names, and this one comes after "pvp".
void OpenSeededSquads(Routes&, Context& context) {
    // A short-lived instance is enough: what Seed does lands in the store, where the instance made
    // by Open reads it. No chat event is sent for squads.
    Clans(context.store, context.clock, context.chat, ClanTiers(context.content)).Seed(ReadSquads(context.content));
}

const Registration registration("clans", Open);
// The name decides when this opens. Under a name sorting before pvp, the rivals of a new store
// would not be registered yet, Seed would add the squads without members, and later starts would
// skip them as present.
const Registration seeded("squads", OpenSeededSquads);

}  // namespace
}  // namespace services
