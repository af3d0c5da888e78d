/*
 * Carries match messages between the game and the game socket. Outgoing calls wrap their data in a
 * route with args and queue it; incoming frames are parsed, sorted by type and raised as events
 * through the guard's dispatch. The wait for a match result runs across both directions: reporting
 * the end of a match sets a deadline, and a result, a reset or the expiry itself clears it. The
 * analysed variant raises the connection events without opening a socket.
 */
#include "game/pvp/match/game/in_game_socket_handler.h"

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"

namespace quorrel::Game::Multiplayer {
namespace {

const engine::Registered<InGameSocketHandler> registeredBase;
const engine::Registered<ArenaGameSocketHandler> registeredOnline;
const engine::Registered<ArenaAnalyzedGameSocketHandler> registeredSimulated;

// As the smallest value it would compare as long expired, so the deadline check has to rule it out
// explicitly.
constexpr int64_t NoDeadline = INT64_MIN;
const std::string ErrorType = "Error";
const std::string ResultType = "match.arenaMatchResult";
const std::string GameMessageType = "match.gameMessage";

std::string TextForm(const engine::Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

}  // namespace

void InGameSocketHandler::Describe(engine::Type<InGameSocketHandler>& type) {
    type.Base<BaseSocketHandler>();
}

void ArenaGameSocketHandler::Describe(engine::Type<ArenaGameSocketHandler>& type) {
    type.Base<InGameSocketHandler>();
}

void ArenaAnalyzedGameSocketHandler::Describe(engine::Type<ArenaAnalyzedGameSocketHandler>& type) {
    type.Base<InGameSocketHandler>();
}

InGameSocketHandler::InGameSocketHandler() : _sendResultTimeout(NoDeadline) {}

void InGameSocketHandler::Log(const std::string& message) const {
    engine::Log::Info("[InGameSocketHandler]{}", message);
}

void InGameSocketHandler::SendMatchRoute(const std::string& route) {
    Enqueue(engine::Json::Object{{"route", route}, {"args", engine::Json::Object{{"matchId", _matchId}}}});
}

void InGameSocketHandler::SendReady() {
    if (LogEnabled) {
        Log("SendReady");
    }
    SendMatchRoute("match.ready");
}

void InGameSocketHandler::SendOnLevelLoaded() {
    if (LogEnabled) {
        Log("SendOnLevelLoaded");
    }
    SendMatchRoute("match.onLevelLoaded");
}

void InGameSocketHandler::ReportMatchFinished(const std::string& matchId) {
    Log("SendArenaResult");
    engine::Json report =
        engine::Json::Object{{"route", "match.reportMatchEnd"}, {"args", engine::Json::Object{{"matchId", matchId}}}};
    Log("Reporting match finished: " + report.Dump());
    // The deadline and the state are set before the report is queued, so an answer that comes
    // quickly finds the deadline in place and clears it. Set afterwards, the deadline could
    // outlive its answer.
    AwaitAnswer(_sendResultTimeout, MATCH_RESULT_TIMEOUT);
    StateMachine().Transition(Ovix::Modules::MatchmakingState::SendingMatchResult);
    Enqueue(std::move(report));
}

// The body goes under "msg" inside the args, with the subtype and the sender's public id added;
// `OnMessageHandler` unpacks incoming game messages from the same place.
void InGameSocketHandler::SendGameMessage(const std::string& subtype, engine::Json::Object gameParams) {
    gameParams.emplace_back("subtype", subtype);
    gameParams.emplace_back("public_id", _playerPublicId);
    Enqueue(
        engine::Json::Object{{"route", GameMessageType},
                             {"args", engine::Json::Object{{"msg", std::move(gameParams)}, {"matchId", _matchId}}}});
}

void InGameSocketHandler::ResetState() {
    BaseSocketHandler::ResetState();
    // Without this, a deadline from before the reset could expire during a later wait.
    _sendResultTimeout = NoDeadline;
}

void InGameSocketHandler::ValidateTimestamp() {
    // Read once, so that both comparisons below see the same value even if another thread changes
    // it.
    const int64_t deadline = _sendResultTimeout.load();
    if (CurrentState() == Ovix::Modules::MatchmakingState::SendingMatchResult && deadline != NoDeadline &&
        deadline <= engine::Time::LocalNow().Ticks()) {
        // Cleared before the event, so one report times out at most once, and a listener that
        // reports again keeps the new deadline it sets.
        _sendResultTimeout = NoDeadline;
        onSendResultTimeout();
    }
}

void InGameSocketHandler::OnMessageHandler(const std::string& text) {
    engine::Json message;
    try {
        message = engine::Json::Parse(text);
    } catch (const std::exception& error) {
        engine::Log::Warning("[InGameSocketHandler]A frame that is no JSON is dropped: {}", error.what());
        return;
    }
    const engine::Json* type = message.IsObject() ? message.Find("type") : nullptr;
    if (type == nullptr) {
        engine::Log::Warning("[InGameSocketHandler]A frame without a type is dropped: {}", text);
        return;
    }
    const engine::Json* found = message.Find("args");
    // Args that are missing or not an object both become an empty value, which the later
    // `IsObject` checks turn away.
    const engine::Json args = found != nullptr && found->IsObject() ? *found : engine::Json();
    if (LogEnabled) {
        Log("OnMessageHandler:" + text);
    }
    const std::string typeText = TextForm(*type);

    if (typeText == ErrorType) {
        const engine::Json* code = message.Find("code");
        // The code is copied into the callback as text, because `message` is local and may be gone
        // when the callback runs. An error without a code passes on the empty text.
        Guard().Dispatch([this, code = code != nullptr ? TextForm(*code) : std::string()] { onSocketError(code); });
        return;
    }
    if (typeText == ResultType) {
        // Cleared on receipt and not inside the callback, so the time-out cannot fire while the
        // result waits to be dispatched.
        _sendResultTimeout = NoDeadline;
        Guard().Dispatch([this, args] {
            if (!onMatchEnd.HasListeners()) {
                return;
            }
            if (!args.IsObject()) {
                engine::Log::Warning("[InGameSocketHandler]A match result without its args is dropped");
                return;
            }
            MatchEndResult result = MatchEndResult::FromArgs(args.AsObject());
            onMatchEnd(result);
        });
        return;
    }
    // A game message raises two events: this one with the whole frame, then, if its body reads,
    // the one below with the subtype and the body.
    Guard().Dispatch([this, typeText, message] { onMessageReceived(typeText, message); });
    if (typeText != GameMessageType) {
        return;
    }
    const engine::Json* msg = args.IsObject() ? args.Find("msg") : nullptr;
    engine::Json body;
    try {
        // The body may be an object or a text that holds JSON, so {"subtype": "x"} and its quoted
        // form give the same result. A missing body stays empty and is dropped by the object
        // check.
        body = msg == nullptr ? engine::Json() : msg->IsString() ? engine::Json::Parse(msg->AsString()) : *msg;
    } catch (const std::exception& error) {
        engine::Log::Warning("[InGameSocketHandler]A game message whose body is no JSON is dropped: {}", error.what());
        return;
    }
    if (!body.IsObject()) {
        engine::Log::Warning("[InGameSocketHandler]A game message without a body object is dropped: {}", text);
        return;
    }
    const engine::Json* subtype = body.Find("subtype");
    // The order of the captures matters: the outer `subtype` points into `body`, so its text has
    // to be copied before `body` is moved. Captures are initialised in the order they are written.
    // A body without a subtype is passed on with the empty text.
    Guard().Dispatch([this, subtype = subtype != nullptr ? TextForm(*subtype) : std::string(), body = std::move(body)] {
        onMatchMessageReceived(subtype, body);
    });
}

// Reports success within the call itself, so listeners have to be attached before it.
void ArenaAnalyzedGameSocketHandler::Connect(const engine::Json& /*args*/) {
    onSocketConnected();
}

void ArenaAnalyzedGameSocketHandler::Disconnect(bool /*timeout*/) {
    onSocketDisconnected();
}

}  // namespace quorrel::Game::Multiplayer
