/*
 * Reports a match's placement over the matchmaking socket and turns the answer, or its absence,
 * into an event. SendArenaResult sets a deadline and queues the report. OnMessageHandler clears
 * the deadline on the socket's thread and hands the answer's arguments to the main thread, while
 * ValidateTimestamp raises the timeout if the deadline passes first. The deadline is atomic
 * because more than one thread touches it.
 */
#include "game/pvp/match/match_socket_handler.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel::Game::Multiplayer {
namespace {

const engine::Registered<MatchSocketHandler> registered;

// Lies below every real tick count, so a plain "deadline <= now" would hold for it;
// ValidateTimestamp has to rule it out by name.
constexpr int64_t NoDeadline = INT64_MIN;

}  // namespace

void MatchSocketHandler::Describe(engine::Type<MatchSocketHandler>& type) {
    type.Base<BaseSocketHandler>();
}

MatchSocketHandler::MatchSocketHandler() : _sendResultTimeout(NoDeadline) {}

void MatchSocketHandler::Log(const std::string& message) const {
    engine::Log::Info("[MatchSocketHandler]{}", message);
}

void MatchSocketHandler::OnCreate() {
    BaseSocketHandler::OnCreate();
    if (const auto manager = App::PvpManager()) {
        _serverUri = manager->MatchmakingUri();
        _onlineEnabled = manager->IsArenaOnlineEnabled();
    }
}

void MatchSocketHandler::SendArenaResult(const std::string& matchId, int position, int playersCount) {
    Log("SendArenaResult");
    StateMachine().Transition(Ovix::Modules::MatchmakingState::SendingMatchResult);
    engine::Json report = engine::Json::Object{
        {"route", MatchPrefix() + ".reportArenaResult"},
        {"args",
         engine::Json::Object{
             {"playerId", _publicId}, {"position", position}, {"playersCount", playersCount}, {"matchId", matchId}}}};
    Log("Enqueuing" + report.Dump());
    // The deadline is set before the report is queued. The other way round, a quick answer could
    // clear it first and leave a fresh deadline running for a report already answered.
    AwaitAnswer(_sendResultTimeout, DEFAULT_TIMEOUT);
    Enqueue(std::move(report));
}

void MatchSocketHandler::ResetState() {
    BaseSocketHandler::ResetState();
    _sendResultTimeout = NoDeadline;
}

void MatchSocketHandler::ValidateTimestamp() {
    const int64_t deadline = _sendResultTimeout.load();
    if (CurrentState() == Ovix::Modules::MatchmakingState::SendingMatchResult && deadline != NoDeadline &&
        deadline <= engine::Time::LocalNow().Ticks()) {
        // Cleared before the event, so that the timeout is raised once per report and a listener
        // that reports again keeps its new deadline.
        _sendResultTimeout = NoDeadline;
        onSendResultTimeout();
    }
}

void MatchSocketHandler::OnMessageHandler(const std::string& text) {
    engine::Json message;
    try {
        message = engine::Json::Parse(text);
    } catch (const std::exception& error) {
        engine::Log::Warning("[MatchSocketHandler]A frame that is no JSON is dropped: {}", error.what());
        return;
    }
    if (LogEnabled) {
        Log("OnMessageHandler:" + text);
    }
    const engine::Json* type = message.IsObject() ? message.Find("type") : nullptr;
    // The expected type depends on the mode: "arena_matchmaking.arenaMatchResult" when online is
    // enabled, "match.arenaMatchResult" otherwise.
    if (type == nullptr || !type->IsString() || type->AsString() != MatchPrefix() + ".arenaMatchResult") {
        return;
    }
    engine::Json::Object args;
    if (const engine::Json* found = message.Find("args"); found != nullptr && found->IsObject()) {
        args = found->AsObject();
    }
    _sendResultTimeout = NoDeadline;
    Log("Received arena result: " + text);
    Guard().Dispatch([this, args = std::move(args)] {
        if (onMatchEnd.HasListeners()) {
            MatchEndResult result = MatchEndResult::FromArgs(args);
            onMatchEnd(result);
        }
    });
}

}  // namespace quorrel::Game::Multiplayer
