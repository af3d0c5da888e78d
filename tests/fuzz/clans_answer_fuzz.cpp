/*
 * Makes 19 calls of the clans client against a loopback server that gives them all the same
 * answer, made from the fuzzer's input. The calls are started together, then frames run until each
 * has called back. Endings counts the callbacks by call number, and a call that ends twice or not
 * at all aborts the run. The game, the server and the client are set up once and shared by all
 * inputs.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/clans/clans_client.h"
#include "game/core/app.h"
#include "loopback_answers.h"

namespace {

using namespace quorrel::Game::Clans;

RunningGame* game = nullptr;
LoopbackAnswers* answers = nullptr;
engine::Ref<ClansClient> client;

// Must match the numbers 0 to 18 given out below. With a larger count the extra call never ends
// and FramesUntil aborts after 20 s; with a smaller one the last callback counts past the end of
// the vector.
constexpr size_t Calls = 19;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    answers = &LoopbackAnswers::ForTheWholeRun();
    client = quorrel::App::ClansClient();
    answers->Serve(*client, "ClansClient");
    return 0;
}

/// Whatever the clans service answers, every call of the client ends exactly once, what it read can be looked at,
/// and the game runs on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Has to come before the calls. The first byte picks the status and the rest is the body: 11
    // gives 11 % 8 = 3, so 400. An empty input gives 200 with an empty body.
    answers->AnswerWith(data, size);
    const Endings endings(Calls);
    // The callback owns its `ended`, which shares the counts, so it can run after this helper has
    // returned.
    const auto success = [&endings](size_t call) { return [ended = endings.Of(call)](bool) { ended(); }; };
    const auto id = [&endings](size_t call) {
        return [ended = endings.Of(call)](bool, const std::optional<std::string>& answer) {
            static_cast<void>(answer.value_or("").size());
            ended();
        };
    };
    const auto ranking = [&endings](size_t call) {
        return [ended = endings.Of(call)](bool, const std::vector<ClanRankInfo>& rows, int) {
            for (const ClanRankInfo& row : rows) {
                // The sum is thrown away; the point is to run the getters on what the answer held.
                static_cast<void>(row.Name().size() + row.Rank() + row.PvpScore() + row.RewardIndex());
                static_cast<void>(row.CountryFlag());
            }
            ended();
        };
    };
    const ClanInfo clan(std::string("clan-1"), std::string("Owls"));
    // The input's length picks which of the two search flags is set: 4 bytes pass true and false,
    // 5 bytes false and true.
    const bool fallback = size % 2 == 0;

    client->SearchClans("player-1", std::string("Ow"), std::string("CN"), std::nullopt, 0, 20, fallback, !fallback,
                        [ended = endings.Of(0)](bool, const std::optional<std::vector<ClanInfo>>& clans) {
                            for (const ClanInfo& found : clans.value_or(std::vector<ClanInfo>())) {
                                static_cast<void>(found.Name().size() + found.CountryCode().size());
                            }
                            ended();
                        });
    client->GetClanInfo("clan-1", [ended = endings.Of(1)](bool, const std::optional<ClanInfoFull>& full) {
        if (full) {
            static_cast<void>(full->Name().size());
        }
        ended();
    });
    client->GetPlayerInfo("public-1",
                          [ended = endings.Of(2)](bool, const std::optional<ClanPlayerDataFull>&) { ended(); });
    client->CreateClan("user-1", clan, id(3));
    client->UpdateCLan("user-1", "clan-1", clan, [ended = endings.Of(4)](bool, bool) { ended(); });
    client->ApplyForMembership("clan-1", "user-1", "hello", [ended = endings.Of(5)](bool, const std::string& text) {
        static_cast<void>(text.size());
        ended();
    });
    client->ResolveMembershipApplication("clan-1", "user-1", "public-2", ClanMemberShipActions::Approve, success(6));
    client->InvitePlayerToClan("clan-1", "user-1", "public-2", quorrel::ClanRoles::Member, success(7));
    client->ResolveInvitation("clan-1", "user-1", ClanMemberShipActions::Deny, success(8));
    client->DeleteMembership("clan-1", "user-1", "public-2", success(9));
    client->ChangeUserRole("clan-1", "user-1", "public-2", ClanMemberShipActions::Promote, success(10));
    client->TransferOwnership("clan-1", "user-1", "public-2", success(11));
    client->SetClanScore("clan-1", 10, id(12));
    client->UpdateTournamentClanScore("clan-1", success(13));
    client->GetTop("clan-1", ClansClient::GetTournamentType(), ranking(14));
    client->GetRank("clan-1", ClansClient::GetArenaType(), ranking(15));
    client->GetChatInfo(
        "user-1", [ended = endings.Of(16)](bool, const std::string&, const std::string&, bool, bool) { ended(); });
    client->GetRewards("player-1", "clan-1", ClansClient::GetTournamentType(),
                       [ended = endings.Of(17)](bool, bool, const engine::Json&) { ended(); });
    client->CollectReward("player-1", "clan-1", "prize-1", success(18));
    FramesUntil(*game, [&endings] { return endings.AllEnded(); });
    // AllEnded is met by a first callback, so one more frame gives a second one the chance to show
    // before the counts are checked.
    game->Frame();
    endings.ExpectEachOnce();
    return 0;
}
