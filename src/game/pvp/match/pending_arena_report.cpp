/*
 * Resends a saved match report over its own socket and pays the match once the answer accepts it.
 * SendIfPending creates the kept object, OnCreate copies the report and its pay, sends and
 * connects, and then either OnAnswer or the patience routine finishes through End.
 */
#include "game/pvp/match/pending_arena_report.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/match_socket_handler.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/security/certificate_validators.h"

namespace quorrel::Game::Multiplayer {
namespace {

// The name also serves as the guard against a second sender: SendIfPending looks it up and does
// nothing while such an object exists.
constexpr const char* ObjectName = "PendingArenaReport";
/// The socket's wait for the answer, and a moment for the connection before it.
constexpr float PatienceSeconds = MatchSocketHandler::DEFAULT_TIMEOUT + 5;

}  // namespace

void PendingArenaReport::SendIfPending() {
    const engine::Ref<User::Profile> profile = App::User();
    if (!profile || profile->PendingArenaReport().matchId.empty() || engine::Scenes::Find(ObjectName) ||
        !App::PvpManager()) {
        return;
    }
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(ObjectName);
    engine::Scenes::Keep(*object);
    object->Add<PendingArenaReport>();
}

void PendingArenaReport::OnCreate() {
    const User::Profile& profile = *App::User();
    // Report and pay are copied, because another match may end before the answer and replace what
    // the profile holds as pending.
    _report = profile.PendingArenaReport();
    _tokens = profile.PendingArenaTokens();
    _rank = profile.PendingArenaRank();
    engine::Log::Info("[PendingArenaReport]Sends the report of match {} again", _report.matchId);

    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    _socket = Owner().Add<MatchSocketHandler>();
    _socket->SetOnlineEnabled(false);
    if (const auto validator = App::CertificateValidator.Shared()) {
        _socket->SetCertificates(validator->CertsList());
    }
    _socket->InitializeSender(pvp->Player().Id(), pvp->Player().PublicId(), _report.matchId);
    // The listener is added and the report handed over before the socket connects, so an answer
    // cannot arrive unheard.
    _socket->onMatchEnd.Add(this, &PendingArenaReport::OnAnswer);
    _socket->SendArenaResult(_report.matchId, _report.place, _report.players);
    _socket->Connect({});
    Start([this]() -> engine::Routine {
        co_await engine::RealSeconds(PatienceSeconds);
        engine::Log::Info("[PendingArenaReport]No answer: the report waits for the next start");
        End();
    });
}

void PendingArenaReport::OnAnswer(MatchEndResult& result) {
    // An answer without a match id is taken as being for this report; one that names another match
    // is ignored, and the wait goes on.
    if (!result.matchId.empty() && result.matchId != _report.matchId) {
        return;
    }
    User::Profile& profile = *App::User();
    if (result.success) {
        profile.SetPVPCurrency(profile.PVPCurrency() + _tokens);
        profile.RankData()->SetAmount(profile.RankData()->Amount() + _rank);
        MultiplayerPlayerData& player = App::PvpManager()->Player();
        // A loss of score is not applied here: a delta of -12 adds 0, while 15 adds 15.
        player.SetPvpScore(player.PvpScore() + std::max(0, result.scoreDelta));
    }
    // A match that ended since holds the save's pending pay now: that one is its own.
    if (profile.PendingArenaReport().matchId == _report.matchId) {
        profile.SetPendingArenaPay(0, 0);
    }
    // One save holds both the pay and the zeroed pending amounts.
    App::SaveGame();
    End();
}

void PendingArenaReport::End() {
    // Removed first, so that a further answer cannot pay the match a second time.
    _socket->onMatchEnd.Remove(this, &PendingArenaReport::OnAnswer);
    engine::Destroy(&Owner());
}

}  // namespace quorrel::Game::Multiplayer
