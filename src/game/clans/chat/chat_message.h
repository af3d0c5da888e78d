#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "game/clans/data/clan_info.h"

namespace quorrel::Chat {

/// One line of a clan's chat room: a player's text, or an event of the clans service about a member. Built from the
/// JSON of the room or the history; anything may publish there, so the reader takes any shape: a member of the wrong
/// kind reads as absent, a "message" that is no text as the empty text, and a value that is no object as a message
/// with every field at its zero value (type 0).
class ChatMessageObject {
public:
    enum class ChatMessageType {
        Normal = 1,
        ClanUpdated = 4,
        ClanOwnerLeft = 5,
        ClanOwnershipTransferred = 6,
        MembershipCreated = 7,
        MembershipApproved = 8,
        MembershipDenied = 9,
        MemberPromoted = 10,
        MemberDemoted = 11,
        MemberLeft = 12,
    };

    ChatMessageObject() = default;
    /// Also takes the key names of the service's events ("publicID", "membershipLevel", "autoJoin", ...).
    explicit ChatMessageObject(const engine::Json& object);

    int Type() const { return type; }
    void SetType(int value) { type = value; }
    /// In the device's local time.
    engine::DateTime TimeStamp() const { return _timeStamp; }

    /// The player object's form in a line this game writes: the role as its number.
    static engine::Json ExtractPlayerInfo(const Game::Clans::ClanPlayerBrief& player);
    /// A player object of a line or an event; none for what is not an object.
    static std::optional<Game::Clans::ClanPlayerBrief> BuildClanPlayerBrief(const engine::Json* object);

    int type = 0;
    std::string messageId;
    std::optional<Game::Clans::ClanInfo> clan;
    std::optional<Game::Clans::ClanPlayerBrief> player;
    std::optional<Game::Clans::ClanPlayerBrief> newOwner;
    std::optional<Game::Clans::ClanPlayerBrief> requestor;
    std::string message;

private:
    engine::DateTime _timeStamp;
};

/// A message with the topic it came on.
class ChatMessage {
public:
    ChatMessage(std::string topic, ChatMessageObject message)
        : _topic(std::move(topic)), _message(std::move(message)) {}

    const std::string& Topic() const { return _topic; }
    ChatMessageObject& Message() { return _message; }
    const ChatMessageObject& Message() const { return _message; }

private:
    std::string _topic;
    ChatMessageObject _message;
};

/// One entry of the history service's answer: a message's JSON text and its topic.
struct ChatHistoryMessage {
    std::string payload;
    std::string topic;
};

/// The JSON of a line to publish: a new id, the trusted clock's time, and the members that the type carries.
engine::Json CreateMessageJson(const ChatMessageObject& message);

/// "2024-05-01T12:34:56.5Z": UTC, the fraction of a second to seven digits without trailing zeros.
std::string ChatTimestamp(engine::DateTime utc);

/// The history service's answer read leniently: entries that are not objects with a text payload are skipped, and so
/// is a payload that is no JSON or holds a text longer than a player can type (with a warning). Anything but an array
/// gives none.
std::vector<ChatMessage> ReadChatHistory(const engine::Json& body);

/// A live payload; none, with a warning, for text that is no JSON or holds a text longer than a player can type.
std::optional<ChatMessageObject> ParseMessageJson(const std::string& text);

}  // namespace quorrel::Chat
