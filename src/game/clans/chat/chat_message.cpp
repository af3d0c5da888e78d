/*
 * Turns chat JSON into message objects and outgoing messages back into JSON. Live payloads and
 * history entries pass through one reader, which checks the size, parses, and then checks the
 * lengths of the texts, so both paths accept the same lines. Parse errors travel as exceptions up
 * to the two public readers, which catch them for one payload at a time and log a warning. Nothing
 * here keeps state between calls.
 */
#include "game/clans/chat/chat_message.h"

#include "engine/base/encoding.h"
#include "engine/base/log.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/texts.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Chat {
namespace {

using Game::Clans::ClanPlayerBrief;

// A tick is 100 nanoseconds, so a fraction of a second has at most seven digits; this constant and
// the next must change together.
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int FractionDigits = 7;
constexpr const char* GameId = "quorrel";
// Well above the longest line that the game writes (its texts at their limits, every character escaped), and far
// below what would hold the main thread up.
constexpr size_t MostPayloadBytes = 16 * 1024;

using VantorUtils::FitsPeerLimit;
namespace Limit = VantorUtils::PeerTextLimit;

// An absent player passes. Of a present one only the name is measured, not the id.
bool FitsTheChat(const std::optional<ClanPlayerBrief>& player, std::string_view what) {
    return !player || FitsPeerLimit(player->Name(), Limit::Name, what);
}

/// Whether every text of the message is one that a player could have typed; a warning names the first that is not.
bool FitsTheChat(const ChatMessageObject& message) {
    return FitsPeerLimit(message.message, Limit::ChatLine, "a chat line") &&
           FitsTheChat(message.player, "a chat line's player name") &&
           FitsTheChat(message.requestor, "a chat line's requestor name") &&
           FitsTheChat(message.newOwner, "a chat line's new owner name") &&
           (!message.clan ||
            (FitsPeerLimit(message.clan->Name(), Limit::Name, "a chat line's squad name") &&
             FitsPeerLimit(message.clan->Description(), Limit::Description, "a chat line's squad description")));
}

/// The message of a payload, unless it is too long to be one that a game wrote.
std::optional<ChatMessageObject> Read(std::string_view payload) {
    // Checked before parsing, so that an oversized payload costs no parse: 16,384 bytes still
    // pass, 16,385 do not.
    if (payload.size() > MostPayloadBytes) {
        engine::Log::Warning(
            "Dropped a chat payload of {} bytes from the network: longer than the {} bytes a game writes",
            payload.size(), MostPayloadBytes);
        return std::nullopt;
    }
    // A payload that is no JSON leaves here as an exception. Both present callers catch it; a new
    // caller needs its own handling.
    ChatMessageObject message(engine::Json::Parse(payload));
    if (!FitsTheChat(message)) {
        return std::nullopt;
    }
    return message;
}

// The result is in local time on every path. A missing, empty or unreadable stamp gives the
// current time, so such a line counts as sent just now.
engine::DateTime ReadTimeStamp(const engine::Json& value) {
    if (value.IsString() && !value.AsString().empty()) {
        if (const std::optional<engine::DateTime> parsed = engine::TryParseDateTime(value.AsString())) {
            // A stamp without a zone is taken as UTC: its ticks are kept and only the kind
            // changes. "12:00" then reads as 14:00 on a device two hours ahead.
            if (parsed->Kind() == engine::DateTimeKind::Unspecified) {
                return engine::DateTime::FromTicks(parsed->Ticks(), engine::DateTimeKind::Utc).ToLocalTime();
            }
            return parsed->ToLocalTime();
        }
    }
    return Ovix::AppDateTime::UtcNow().ToLocalTime();
}

/// The clan of a service event, with its metadata brought up to the top level where the clan reader looks.
Game::Clans::ClanInfo ReadClan(engine::Json clan) {
    // The clan came in by value, so the renaming and moving below leave the caller's JSON as it
    // was.
    VantorUtils::RenameKeys(clan, {"allowApplication", "autoJoin", "membershipCount", "publicID"},
                            {"allow_application", "auto_join", "membership_count", "clan_id"});
    if (clan["metadata"].IsObject()) {
        // A copy, because the loop adds and erases members of the very object that holds the
        // metadata.
        const engine::Json metadata = clan["metadata"];
        for (const char* key : {"country", "color", "emblem", "description", "pvp_score", "worldops_score"}) {
            if (metadata.Find(key)) {
                clan.Set(key, metadata[key]);
            } else {
                // Once there is a metadata object, it alone decides these keys: a top-level
                // "color" is removed when the metadata has none, so the two sources never mix.
                std::erase_if(clan.AsObject(),
                              [key](const engine::Json::Member& member) { return member.first == key; });
            }
        }
    }
    return Game::Clans::ClanInfo(&clan);
}

}  // namespace

ChatMessageObject::ChatMessageObject(const engine::Json& object) {
    // The time stamp keeps its default here too, unlike an object without a readable stamp, which
    // gets the current time.
    if (!object.IsObject()) {
        return;
    }
    type = Game::Clans::LenientInt(object, "type", 0);
    messageId = object["id"].IsString() ? object["id"].AsString() : std::string();
    _timeStamp = ReadTimeStamp(object["timestamp"]);
    if (object["clan"].IsObject()) {
        clan = ReadClan(object["clan"]);
    }
    message = object["message"].IsString() ? object["message"].AsString() : std::string();
    player = BuildClanPlayerBrief(&object["player"]);
    requestor = BuildClanPlayerBrief(&object["requestor"]);
    newOwner = BuildClanPlayerBrief(&object["newOwner"]);
}

std::optional<ClanPlayerBrief> ChatMessageObject::BuildClanPlayerBrief(const engine::Json* object) {
    if (!object || !object->IsObject()) {
        return std::nullopt;
    }
    engine::Json renamed = *object;
    // Service events say "membershipLevel" where lines written by ExtractPlayerInfo already say
    // "role"; after the renaming one reader fits both. It works on a copy, as the input is const.
    VantorUtils::RenameKeys(renamed, {"publicID", "membershipLevel"}, {"public_id", "role"});
    return ClanPlayerBrief(&renamed);
}

engine::Json ChatMessageObject::ExtractPlayerInfo(const ClanPlayerBrief& player) {
    return engine::Json::Object{
        {"publicID", player.PublicId()}, {"name", player.Name()}, {"role", static_cast<int>(player.Role())}};
}

std::string ChatTimestamp(engine::DateTime utc) {
    std::string text = engine::ToText(utc, "yyyy-MM-ddTHH:mm:ss");
    const int64_t fraction = utc.Ticks() % TicksPerSecond;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The leading zeros carry the value: 50,000 ticks are "50000", padded to "0050000" and
        // trimmed to ".005". Unpadded they would read as ".5".
        digits.insert(0, FractionDigits - digits.size(), '0');
        // Relies on the fraction not being zero, so a digit other than '0' is always found.
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    // The kind of the time is not checked or converted, so the caller must pass UTC.
    return text + "Z";
}

engine::Json CreateMessageJson(const ChatMessageObject& message) {
    // The id and time are made here; those of the passed message are ignored. PublishSomething
    // reads this id back to return it.
    engine::Json json = engine::Json::Object{{"id", engine::NewGuid()},
                                             {"timestamp", ChatTimestamp(Ovix::AppDateTime::UtcNow())},
                                             {"gameID", GameId},
                                             {"type", message.type}};
    // Other types go out without a text, which the reader takes as the empty text.
    if (message.type == static_cast<int>(ChatMessageObject::ChatMessageType::Normal)) {
        json.Set("message", message.message);
    }
    if (message.requestor) {
        json.Set("requestor", ChatMessageObject::ExtractPlayerInfo(*message.requestor));
    }
    if (message.player) {
        json.Set("player", ChatMessageObject::ExtractPlayerInfo(*message.player));
    }
    if (message.clan) {
        // The key names are those that ReadClan renames when the line is read back.
        json.Set("clan", engine::Json::Object{{"name", message.clan->Name()},
                                              {"publicID", message.clan->ClanId()},
                                              {"autoJoin", message.clan->AutoJoin()},
                                              {"allowApplication", message.clan->AllowApplication()},
                                              {"membershipCount", message.clan->MembersNum()},
                                              {"metadata", message.clan->GetJsonMetadata()}});
    }
    return json;
}

std::optional<ChatMessageObject> ParseMessageJson(const std::string& text) {
    try {
        return Read(text);
    } catch (const std::exception& error) {
        engine::Log::Warning("[ChatClient] {}", error.what());
        return std::nullopt;
    }
}

std::vector<ChatMessage> ReadChatHistory(const engine::Json& body) {
    std::vector<ChatMessage> messages;
    if (!body.IsArray()) {
        return messages;
    }
    for (const engine::Json& entry : body.AsArray()) {
        if (!entry.IsObject() || !entry["payload"].IsString()) {
            continue;
        }
        // Inside the loop, so that one unreadable payload costs only its own entry and the rest of
        // the history is kept.
        try {
            const std::string topic = entry["topic"].IsString() ? entry["topic"].AsString() : std::string();
            if (std::optional<ChatMessageObject> message = Read(entry["payload"].AsString())) {
                messages.emplace_back(topic, std::move(*message));
            }
        } catch (const std::exception& error) {
            engine::Log::Warning("[ChatClient] {}", error.what());
        }
    }
    return messages;
}

}  // namespace quorrel::Chat
